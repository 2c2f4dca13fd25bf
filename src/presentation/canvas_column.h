#pragma once

#include "platform/core/component.h"

namespace deckrunner {

// Keeps an interface element's centre at one horizontal place of the canvas while the panel it
// belongs to is moved, so that a panel centred for one layout does not carry the element over
// what stands in the middle of the screen.
class CanvasColumn : public engine::Component {
 public:
  // The place, in canvas units from the canvas's left edge.
  float canvasX = 0;

  void LateUpdate() override;
};

}  // namespace deckrunner
