#pragma once

#include <vector>

#include "cards/object_template.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The gate templates, built from the gate content in use (GatesContent::Active). Each gate stands
// on the road at its object's position, spans the road and has a trigger deep enough that the
// runner's physics steps cannot skip it.

// The value gate: its door colour and label follow its type and value, which the course builder
// sets after spawning it (an addition gate of 0 until then).
engine::GameObject& SpawnValueGate(engine::World& world, engine::Transform* parent);
// The rewarded upgrade gate: the card picture of the level on offer on its door, a mover that
// sweeps it when it is the chosen moving gate, and a money collectable to turn into.
engine::GameObject& SpawnUpgradeGate(engine::World& world, engine::Transform* parent);
// One colour gate per colour: silver, gold and diamond.
std::vector<ObjectTemplate> ColorGateTemplates();

}  // namespace deckrunner
