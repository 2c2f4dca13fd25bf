#pragma once

#include <vector>

#include "cards/object_template.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The obstacle templates, built from the collectable content in use
// (CollectablesContent::Active). Every obstacle has an ObstacleController on its trigger; the
// static ones fill the left or the right half of the road (x from -1 to 0, or 0 to 1, around the
// object's position), the others span the road.

// The moving obstacles: a sweeping block, a spinning bar, the fire doors (which burn from the
// ground with obstacle_variation_fire_enabled) and the button obstacle with its button on the
// left or on the right.
std::vector<ObjectTemplate> DynamicObstacleTemplates();
// Crates, a striped barrier and traffic cones, on one half of the road.
std::vector<ObjectTemplate> LeftStaticObstacleTemplates();
std::vector<ObjectTemplate> RightStaticObstacleTemplates();
ObjectTemplate LeftSpikeStaticObstacle();
ObjectTemplate RightSpikeStaticObstacle();
// A ramp that makes the hand jump over the low bar behind it.
ObjectTemplate LeftJumpStaticObstacle();
ObjectTemplate RightJumpStaticObstacle();

// Two fire doors across the road that burn in turn.
engine::GameObject& SpawnFireDoors(engine::World& world, engine::Transform* parent);
// A button on one side (-1 left, 1 right) that sinks the shredder across the road behind it.
engine::GameObject& SpawnButtonObstacle(engine::World& world, engine::Transform* parent,
                                        int buttonSide);

}  // namespace deckrunner
