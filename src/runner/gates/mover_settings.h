#pragma once

#include "platform/core/math.h"

namespace deckrunner {

class ContentNode;

// The authored values of a side-to-side and spinning mover (ObjectAnimation).
struct MoverSettings {
  bool isMoving = false;
  bool isRotating = false;
  float movingSpeed = 0;
  float movingLength = 0;
  float roatatingSpeed = 50;
  engine::Vec3 rotatingDirection{0, 1, 0};
};

// Reads {"isMoving", "isRotating", "movingSpeed", "movingLength", "roatatingSpeed",
// "rotatingDirection"}; every field may be left out and keeps its value above.
MoverSettings ReadMoverSettings(const ContentNode& node);

}  // namespace deckrunner
