#pragma once

#include "platform/core/component.h"

namespace deckrunner {

// Keeps the 3D label on its object within a width: a short text stands at its full line height,
// a longer one shrinks so that it still fits its door or sign.
class FittedLabel : public engine::Component {
 public:
  float maxWidth = 1;
  // World height of one line while the text fits.
  float lineHeight = 0.5f;

  void LateUpdate() override;
  // The line height that fits `text` into maxWidth.
  float FittingLineHeight(const std::string& text) const;
};

}  // namespace deckrunner
