#pragma once

#include "platform/core/component.h"

namespace engine {

// Clips the drawing and the taps of everything under this element to its rectangle.
class Mask : public Component {
 public:
  // Whether the element's own graphic is drawn too.
  bool showMaskGraphic = true;
};

}  // namespace engine
