/*
 * Turns anchors, pivots and scales into rectangles by applying LayoutChild down a chain of
 * parents. LayoutOf climbs from an object to its root, starts from the topmost canvas or else the
 * screen, and works inwards. Each step keeps the rectangle unscaled and accumulates offset and
 * scale beside it, so scales reach the numbers only in CanvasRect and ScreenRect. Nothing is
 * cached: each LayoutOf call walks the chain again.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

GameObject* ParentObject(const GameObject& o) {
  Transform* p = o.transform().parent();
  return p ? &p->gameObject() : nullptr;
}

// The turn around z, degrees, as the rotation's Euler angles give it. Most elements are not turned:
// then the angle is the zero (of the sign) the arc tangent gives, without working it out.
float TurnOf(const Quat& q) {
  if (q.x == 0 && q.y == 0 && q.z == 0) return 2.0f * (q.w * q.z + q.x * q.y);
  return q.EulerAngles().z;
}

}  // namespace

Rect UiLayout::CanvasRect() const {
  // A negative size collapses to zero, while a negative scale mirrors: x 10, width 20, scale -1
  // and offset 0 give ends -10 and -30, returned as x -30, width 20.
  float w = std::max(0.0f, rect.width), h = std::max(0.0f, rect.height);
  float x0 = offset.x + rect.x * scale.x, x1 = offset.x + (rect.x + w) * scale.x;
  float y0 = offset.y + rect.y * scale.y, y1 = offset.y + (rect.y + h) * scale.y;
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Rect UiLayout::ScreenRect() const {
  Rect r = CanvasRect();
  return {r.x * scaleFactor, r.y * scaleFactor, r.width * scaleFactor, r.height * scaleFactor};
}

UiLayout LayoutChild(const UiLayout& parent, const GameObject& child) {
  return LayoutChild(parent, child, child.GetComponent<RectTransform>());
}

UiLayout LayoutChild(const UiLayout& parent, const GameObject& child, const RectTransform* rt) {
  UiLayout out;
  out.scaleFactor = parent.scaleFactor;
  const Rect& pr = parent.rect;
  Vec2 pivotPos;
  if (rt) {
    Vec2 aMin{pr.x + pr.width * rt->anchorMin.x, pr.y + pr.height * rt->anchorMin.y};
    Vec2 aMax{pr.x + pr.width * rt->anchorMax.x, pr.y + pr.height * rt->anchorMax.y};
    // With a parent 200 wide at x 0, anchors 0.25 and 0.75, sizeDelta -20 and pivot 0.5, the
    // anchors fall at 50 and 150, the size is 80 and the rectangle starts at 60.
    Vec2 size = (aMax - aMin) + rt->sizeDelta;
    Vec3 lp = child.transform().localPosition();
    pivotPos = aMin + Mul(aMax - aMin, rt->pivot) + rt->anchoredPosition + Vec2{lp.x, lp.y};
    out.rect = {pivotPos.x - size.x * rt->pivot.x, pivotPos.y - size.y * rt->pivot.y, size.x,
                size.y};
  } else {
    out.rect = pr;
    pivotPos = pr.Center();
  }
  Vec3 s3 = child.transform().localScale();
  Vec2 s{s3.x, s3.y};
  // Keeps the pivot in place under the child's scale: pivot 100 scaled by 0.5 in an unscaled
  // parent gives offset 50, and 50 + 100 * 0.5 is 100 again.
  out.offset = parent.offset + Mul(parent.scale, pivotPos - Mul(pivotPos, s));
  out.scale = Mul(parent.scale, s);
  out.rotation = parent.rotation + TurnOf(child.transform().localRotation());
  return out;
}

UiLayout LayoutOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  const GameObject* top = nullptr;
  for (const GameObject* o = &object; o; o = ParentObject(*o)) {
    chain.push_back(o);
    // Overwritten at each canvas on the way up, so the outermost one wins over nested ones.
    if (o->GetComponent<Canvas>()) top = o;
  }
  UiLayout base;
  std::size_t start = chain.size();
  if (top) {
    const Canvas* canvas = top->GetComponent<Canvas>();
    Vec2 size = canvas->size();
    base.rect = {0, 0, size.x, size.y};
    base.scaleFactor = canvas->scaleFactor();
    while (chain[start - 1] != top) --start;
    --start;  // the canvas object itself covers the canvas
  } else {
    const Screen& screen = object.world().Module<Screen>();
    base.rect = {0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  }
  UiLayout layout = base;
  // The chain runs from the object to the root, so counting down goes from parent to child; a
  // start of 0 returns the base itself.
  for (std::size_t i = start; i-- > 0;) layout = LayoutChild(layout, *chain[i]);
  return layout;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't overlap give zero width or height, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
