#pragma once

#include "platform/core/math.h"

namespace engine {

class GameObject;
class RectTransform;

// Where an interface element sits: its rectangle in its own frame (the parent's rectangle frame,
// before scales) and the map from that frame to canvas units (canvas = offset + point * scale).
struct UiLayout {
  Rect rect;
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  float rotation = 0;
  // Screen pixels per canvas unit of the canvas the element is on.
  float scaleFactor = 1;

  Rect CanvasRect() const;
  Rect ScreenRect() const;
  bool hidden() const { return scale.x == 0 || scale.y == 0; }
};

// Layout of a child from its parent's layout.
UiLayout LayoutChild(const UiLayout& parent, const GameObject& child);
// The same with the child's rectangle already found (nullptr when it has none).
UiLayout LayoutChild(const UiLayout& parent, const GameObject& child, const RectTransform* rt);
// Layout of any object, from the topmost canvas above it (or the screen when there is none).
UiLayout LayoutOf(const GameObject& object);

Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
