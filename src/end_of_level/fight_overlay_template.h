#pragma once

#include "platform/core/ref.h"

namespace engine {
class Animation;
class GameObject;
class Slider;
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The overlay of the end-of-level fight: the two health bars with their numbers, the "FIGHT!"
// banner, the "tap to hit" hint and the result banner. Its clips: "Show/Hide Fight Text
// Animation", "Show/Hide Health Text Animation", "Hide Fight Tutorial Animation" and "Show
// Victory Text Animation" / "Show Defeat Text Animation". It is built hidden.
struct FightOverlay {
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::Slider> playerHealth;
  engine::Ref<engine::Slider> bossHealth;
  engine::Ref<engine::Text> playerHealthText;
  engine::Ref<engine::Text> bossHealthText;
};

FightOverlay SpawnFightOverlay(engine::World& world, engine::Transform* parent);

}  // namespace deckrunner
