#pragma once

#include <functional>
#include <string>

namespace engine {
class Collider;
class Slider;
}  // namespace engine

namespace deckrunner {

// What the runner card's fight asks of the end zone, which is built on top of the runner card.
// The end zone fills the entries when it is created and captures itself through an engine::Ref,
// so a destroyed end zone is never reached; an empty entry is skipped.
struct EolFightHooks {
  // Plays a clip of the fight overlay.
  std::function<void(const std::string& clip)> fightingCanvasAnimation;
  // Finishes the end zone for the body that reached it.
  std::function<void(engine::Collider& collider, bool hasWon)> triggerFinish;
  // Seconds since the fight started.
  std::function<float()> fightDuration;
  // The overlay's health bar of the player's fighter, or nullptr.
  std::function<engine::Slider*()> playerHealthSlider;
};

// The hooks of the running game.
EolFightHooks& EolHooks();

}  // namespace deckrunner
