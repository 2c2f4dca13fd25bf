#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

// A value between minValue and maxValue shown by a fill rectangle and a handle; pressing or
// dragging on it sets the value from the pointer position along its direction.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  // Stretched by the slider from its parent's start up to the value.
  Ref<RectTransform> fillRect;
  // Placed by the slider at the value inside its parent's rectangle.
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);

  // Always within [minValue, maxValue] and whole when wholeNumbers is set.
  float value() const { return value_; }
  // Clamps (and rounds), moves the fill and handle and raises onValueChanged if it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(Vec2 screenPosition) override { SetFromPointer(screenPosition); }
  void OnDrag(Vec2 screenPosition) override { SetFromPointer(screenPosition); }
  void OnEnable() override { UpdateVisuals(); }
  // Also picks up fill and handle rectangles assigned after the value was set.
  void LateUpdate() override { UpdateVisuals(); }

  // Moves the fill and the handle to the current value.
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screenPosition);
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
