/*
 * Works out a canvas's scale, size and sorting order from the screen and from the canvases above
 * it. Scale and order are found by recursion through ParentCanvas: scale comes from the topmost
 * canvas, order from the nearest one that starts its own group. No result is stored, so a change
 * of screen size, settings or parent shows in the next call, at the price of walking up the
 * hierarchy each time.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

// The search starts one level up so that the canvas does not find itself.
const Canvas* ParentCanvas(const Canvas& c) {
  Transform* p = c.transform().parent();
  return p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

void Canvas::Awake() {
  world().Module<UiSystem>();
}

float Canvas::scaleFactor() const {
  // Nested canvases share the scale of the canvas at the top.
  if (const Canvas* parent = ParentCanvas(*this)) return parent->scaleFactor();
  // A zero or negative factor falls back to 1, which keeps size() from dividing by it.
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const Screen& screen = world().Module<Screen>();
  // The floor of 1 keeps an empty reference size from causing a division by zero.
  float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  float sx = static_cast<float>(screen.width()) / rw;
  float sy = static_cast<float>(screen.height()) / rh;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      // The smaller ratio keeps the whole reference area on screen. A 1080 x 2400 screen with a
      // 1080 x 1920 reference has ratios 1 and 1.25: Expand takes 1, for a canvas of 1080 x 2400,
      // while Shrink takes 1.25, for 864 x 1920.
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  float t = Clamp01(matchWidthOrHeight);
  // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at t = 0.5 give 1,
  // where a plain average would give 1.25.
  return std::exp2(Lerp(std::log2(sx), std::log2(sy), t));
}

// A nested canvas also reports the whole screen, not its own rectangle.
Vec2 Canvas::size() const {
  const Screen& screen = world().Module<Screen>();
  float f = scaleFactor();
  return {static_cast<float>(screen.width()) / f, static_cast<float>(screen.height()) / f};
}

bool Canvas::isRootCanvas() const {
  return overrideSorting || !ParentCanvas(*this);
}

int Canvas::effectiveSortingOrder() const {
  if (isRootCanvas()) return sortingOrder;
  // The parent cannot be null here, since a canvas without one counts as a root.
  return ParentCanvas(*this)->effectiveSortingOrder();
}

}  // namespace engine
