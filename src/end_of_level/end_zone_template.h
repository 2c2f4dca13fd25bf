#pragma once

#include <memory>

#include "cards/object_template.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

struct EolFightTuning;

// The end zone placed at the end of every course: a chequered finish line across the road under
// an arch, a finish floor beyond it, confetti for a won finish and a trigger volume across the
// whole road, deep enough that no physics step can carry the runner past it; the album deck
// standing beyond the floor, the fight overlay, the enemy and battle-road row templates and the
// holders of the battle-road rows and the multiplier walls. Its start line is the object's
// origin; it stretches along its forward (+z). Without tuning the enemy stands at its default
// place.
engine::GameObject& SpawnEndZone(engine::World& world, engine::Transform* parent,
                                 const EolFightTuning* tuning = nullptr);
ObjectTemplate EndZoneTemplate(std::shared_ptr<const EolFightTuning> tuning = nullptr);

}  // namespace deckrunner
