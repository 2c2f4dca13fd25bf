#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/text_anchor.h"
#include "platform/render/texture.h"
#include "platform/ui/interface_value.h"

namespace engine {

class RectTransform;

// Something drawn on a canvas over its RectTransform's rectangle. A disabled graphic neither draws
// nor receives taps.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Opacity applied on top of color by the widget that owns this graphic (a toggle's check mark),
  // so that game code keeps its own color.
  float widgetAlpha = 1.0f;

  RectTransform* rectTransform() const;
};

// A sprite or a flat colour; a panel is an image without a sprite.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360:
  // 0 bottom, 1 right, 2 top, 3 left.
  enum FillOrigin { kOriginLeftOrBottom = 0, kOriginRightOrTop = 1 };
  int fillOrigin = kOriginLeftOrBottom;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  // Keeps the sprite's width to height ratio inside the rectangle.
  bool preserveAspect = false;
};

// A label. fontSize is in canvas units, like the rectangle. The words and the values that say how
// far they reach past the rectangle (size, line spacing, outline) tell the interface when set.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  InterfaceValue<std::string> text{*this, {}};
  InterfaceValue<float> fontSize{*this, 36};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  // Breaks lines at the rectangle's width; without it long lines run past the edges.
  bool wrap = true;
  // Shrinks the font (down to a third) until the text fits the rectangle.
  bool autoSize = false;
  bool outline = false;
  Color outlineColor = Color::Black();
  // Outline thickness in canvas units.
  InterfaceValue<float> outlineWidth{*this, 2};
  InterfaceValue<float> lineSpacing{*this, 1.0f};

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
