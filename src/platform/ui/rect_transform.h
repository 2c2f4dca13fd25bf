#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/interface_value.h"

namespace engine {

class Canvas;

// Place and size of an interface element inside its parent's rectangle, in canvas units (the
// 1080x1920 reference of the canvas scaler). The anchors are fractions of the parent rectangle;
// with both anchors equal the element has the size sizeDelta, otherwise sizeDelta adds to the
// stretch between the anchors. anchoredPosition places the pivot relative to the anchor point.
// The transform's localScale scales the element and its children around the pivot, its
// localPosition x and y add to anchoredPosition (so transform moves and tweens show) and its z is
// ignored; its z rotation turns the drawing but not the hit area. An object under a canvas without
// a RectTransform covers its parent's whole rectangle. Setting a value tells the interface to lay
// itself out again; one coordinate is set with SetX or SetY.
class RectTransform : public Component {
 public:
  InterfaceValue<Vec2> anchorMin{*this, {0.5f, 0.5f}};
  InterfaceValue<Vec2> anchorMax{*this, {0.5f, 0.5f}};
  InterfaceValue<Vec2> pivot{*this, {0.5f, 0.5f}};
  InterfaceValue<Vec2> anchoredPosition{*this, {0, 0}};
  InterfaceValue<Vec2> sizeDelta{*this, {100, 100}};

  // Unscaled rectangle in the parent's canvas units (origin of the parent's own rectangle frame).
  Rect LocalRect() const;
  // Unscaled size in canvas units (the width and height the layout gives the element).
  Vec2 size() const;
  // Rectangle in canvas units of the whole canvas (origin bottom left), all scales applied.
  Rect CanvasRect() const;
  // Rectangle in screen pixels (origin bottom left, y up), all scales applied.
  Rect ScreenRect() const;
  // The canvas this element is drawn on (the nearest one among itself and its parents).
  Canvas* canvas() const;

  // Sets both anchors and the pivot to one point and keeps the given size.
  void SetAnchors(Vec2 anchor);
  // Stretches over the whole parent rectangle with zero insets.
  void Stretch();
};

}  // namespace engine
