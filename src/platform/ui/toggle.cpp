/*
 * Stores the on state and shows it through the graphic's widgetAlpha, updating that before
 * listeners are notified.
 */
#include "platform/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->widgetAlpha = isOn_ ? 1.0f : 0.0f;
}

}  // namespace engine
