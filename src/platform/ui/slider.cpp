/*
 * Keeps a value within its limits and mirrors it into the anchors of the fill and the handle. The
 * setters all end in Set, which limits, stores, redraws and then notifies; a pointer position
 * becomes a fraction in SetFromPointer and takes the same route.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace engine {
namespace {

RectTransform* ParentRect(const RectTransform& rt) {
  Transform* p = rt.transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::SetMinValue(float v) {
  minValue_ = v;
  // Reapplying the value pulls it into the new range, which can raise onValueChanged.
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  return Clamp01(InverseLerp(minValue_, maxValue_, value_));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(Lerp(minValue_, maxValue_, Clamp01(t)));
}

void Slider::Set(float v, bool notify) {
  // NaN would pass through std::clamp unchanged; infinities also land on minValue_.
  if (!std::isfinite(v)) v = minValue_;
  // Sorted because std::clamp needs its lower bound first, and minValue_ may exceed maxValue_.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  // Halves go to the even neighbour, like the rest of the game's rounding.
  if (wholeNumbers_) v = std::nearbyint(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Raised last, so listeners already see the new value and moved visuals.
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // References to one axis; the other stays stretched from 0 to 1. At t 0.3 the fill spans 0 to
    // 0.3, or 0.7 to 1 when reversed.
    float& start = vertical ? lo.y : lo.x;
    float& end = vertical ? hi.y : hi.x;
    if (reversed)
      start = 1 - t;
    else
      end = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1 - t : t;
    if (vertical) {
      handle->anchorMin = {0, at};
      handle->anchorMax = {1, at};
    } else {
      handle->anchorMin = {at, 0};
      handle->anchorMax = {at, 1};
    }
  }
}

void Slider::SetFromPointer(Vec2 screenPosition) {
  const RectTransform* area = nullptr;
  // The handle's anchors are fractions of its parent, so measuring there puts the handle under the
  // pointer.
  if (RectTransform* h = handleRect.get()) area = ParentRect(*h);
  if (!area)
    if (RectTransform* f = fillRect.get()) area = ParentRect(*f);
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Rect r = area->ScreenRect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float extent = vertical ? r.height : r.width;
  if (extent <= 0) return;
  float t = vertical ? (screenPosition.y - r.y) / extent : (screenPosition.x - r.x) / extent;
  t = Clamp01(t);
  // A pointer at 150 over an area from 100 to 300 gives 0.25, or 0.75 for RightToLeft.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

}  // namespace engine
