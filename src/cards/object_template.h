#pragma once

#include <functional>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// A template object: builds a fresh copy of an authored object under a parent (or at the root)
// and returns it. An empty template means the thing is not authored.
using ObjectTemplate =
    std::function<engine::GameObject&(engine::World&, engine::Transform* parent)>;

}  // namespace deckrunner
