/*
 * Answers geometry queries by laying the object out afresh through LayoutOf on each call, and
 * offers two anchor presets.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"

namespace engine {

Rect RectTransform::LocalRect() const {
  return LayoutOf(gameObject()).rect;
}

Vec2 RectTransform::size() const {
  Rect r = LocalRect();
  return {r.width, r.height};
}

Rect RectTransform::CanvasRect() const {
  return LayoutOf(gameObject()).CanvasRect();
}

Rect RectTransform::ScreenRect() const {
  return LayoutOf(gameObject()).ScreenRect();
}

Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

void RectTransform::SetAnchors(Vec2 anchor) {
  anchorMin = anchor;
  anchorMax = anchor;
  // With the pivot on the anchor, a zero anchoredPosition sits flush: {1, 1} joins the element's
  // top right corner to its parent's.
  pivot = anchor;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

}  // namespace engine
