#pragma once

#include "cards/object_template.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// A card chest standing on a runway platform: a wooden chest with gold bands, a floating
// question mark and a trigger volume over the platform, in which a landed enemy opens it.
engine::GameObject& SpawnCardChest(engine::World& world, engine::Transform* parent);
ObjectTemplate CardChestTemplate();

}  // namespace deckrunner
