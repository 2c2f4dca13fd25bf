#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/text_anchor.h"

namespace engine {

// A text label in the 3D scene at its object's transform, facing -Z like a Quad. One line of
// fontSize 10 at characterSize 1 is 1 world unit high.
class TextMesh : public Component {
 public:
  enum class Alignment { Left, Center, Right };

  std::string text;
  Color color = Color::White();
  int fontSize = 10;
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  // Which point of the text block sits at the object's position.
  TextAnchor anchor = TextAnchor::MiddleCenter;
  // How lines line up with each other.
  Alignment alignment = Alignment::Center;
  bool bold = false;

  void SetText(std::string value) { text = std::move(value); }
  // World units of one line's height.
  float lineHeight() const { return fontSize * characterSize / 10.0f * lineSpacing; }
};

}  // namespace engine
