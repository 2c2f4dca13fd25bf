#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// The sun of a scene: light travels along the transform's forward.
class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
};

}  // namespace engine
