#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace engine {

// An on/off switch: a tap flips it. `graphic` (the check mark) shows exactly while it is on.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick() override { SetIsOn(!isOn_); }
  void OnEnable() override { ShowGraphic(); }
  // Also picks up a check mark assigned after the value was set.
  void LateUpdate() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
