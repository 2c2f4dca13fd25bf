#pragma once

#include "cards/object_template.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The end zone placed at the end of every course: a chequered finish line across the road under
// an arch, a finish floor beyond it, confetti for a won finish and a trigger volume across the
// whole road, deep enough that no physics step can carry the runner past it. Its start line is
// the object's origin; it stretches along its forward (+z).
engine::GameObject& SpawnEndZone(engine::World& world, engine::Transform* parent);
ObjectTemplate EndZoneTemplate();

}  // namespace deckrunner
