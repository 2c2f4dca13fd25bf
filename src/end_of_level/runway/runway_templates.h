#pragma once

#include "cards/object_template.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

struct RunwayContent;

// One numbered runway platform: a tinted tile with a big multiplier number on a dark plate, the
// best-score flag, confetti and the dust of a landing. Its origin is the middle of its top.
engine::GameObject& SpawnMultiplierPlatform(engine::World& world, engine::Transform* parent);
// Walls standing across the front of a platform, with their trigger volume.
engine::GameObject& SpawnGlassWall(engine::World& world, engine::Transform* parent);
engine::GameObject& SpawnBrickWall(engine::World& world, engine::Transform* parent);

// The runway behind the end zone, hidden until the end zone shows it; the platforms, walls and
// chests are built when it is first shown. Its origin is the middle of the first platform's
// near edge; it runs along its forward (+z).
engine::GameObject& SpawnMultiplierRunway(engine::World& world, engine::Transform* parent);
ObjectTemplate MultiplierRunwayTemplate();

// Half the depth of a platform: the runway's first platform centre lies this far in.
float PlatformHalfDepth();

}  // namespace deckrunner
