#pragma once

#include "platform/core/math.h"

namespace engine {

// Phase of a finger on the screen in the current frame. The numbers are part of the contract.
enum class TouchPhase {
  None = 0,
  Began = 1,
  Moved = 2,
  Ended = 3,
  Canceled = 4,
  Stationary = 5,
};

// One finger in the current frame. Positions are in screen pixels with the origin at the bottom
// left and y growing upwards.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  // Movement since the previous frame (zero on Began).
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::None;
  // Unscaled seconds since the previous frame of this touch (zero on Began).
  float deltaTime = 0;
  // 1 for a single tap, 2 when this finger began again quickly at about the same place, ...
  int tapCount = 1;
};

}  // namespace engine
