/*
 * Holds the arithmetic for the hand's lean, the road limits and the speed growth; only
 * GrowPlayerSpeed changes game state.
 */
#include "runner/player/player_motion.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"

namespace deckrunner {

engine::Vec3 HandTilt(float x, float currentYaw, float rotationSpeed, float rotationAngle) {
  const float limit = std::abs(rotationAngle);
  const float pitch = std::clamp(rotationSpeed * std::abs(x), -10.0f, 0.0f);
  // With a rotationSpeed of -20 and a limit of 25, x = 0.75 rolls by -15, while the pitch, also
  // -15, is held at -10.
  const float roll = std::clamp(x * rotationSpeed, -limit, limit);
  return {pitch, currentYaw, roll};
}

float ClampLateral(float x, float minimum, float maximum) {
  if (minimum > maximum) std::swap(minimum, maximum);
  return std::clamp(x, minimum, maximum);
}

float GrownPlayerSpeed(float playerSpeed, float progressive, float maxSpeed) {
  return std::clamp(playerSpeed + progressive, 0.0f, std::max(maxSpeed, 0.0f));
}

void GrowPlayerSpeed(GameManager& game) {
  game.player_speed =
      GrownPlayerSpeed(game.player_speed, game.hand_progressive_speed, game.hand_max_speed);
}

}  // namespace deckrunner
