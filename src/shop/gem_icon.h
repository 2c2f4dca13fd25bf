#pragma once

#include "platform/core/math.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The gem drawn beside a gem price: a turquoise square turned on its corner with a spot of shine,
// `size` canvas units across, centred at `centre` from the parent's bottom left.
engine::GameObject& GemIcon(engine::World& world, engine::Transform& parent, engine::Vec2 centre,
                            float size);

}  // namespace deckrunner
