#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/interface_value.h"

namespace engine {

// Base of the tappable widgets (button, toggle, slider): the interactable switch, the tint of the
// target graphic for each state and the pressed state the interface module keeps.
class Selectable : public Component {
 public:
  bool interactable = true;
  // The graphic tinted by the state colours; when empty, the first graphic on this object.
  InterfaceValue<Ref<Graphic>> targetGraphic{*this, {}};
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // interactable, enabled, on an active object and inside canvas groups that are interactable.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // The colour the target graphic is multiplied by now.
  Color stateColor() const;
  Graphic* resolvedTargetGraphic() const;

  // Called by the interface module when a finger goes down on this widget and while it moves held.
  virtual void OnPointerDown(Vec2 /*screenPosition*/) {}
  virtual void OnDrag(Vec2 /*screenPosition*/) {}
  // A press and release over this widget while it is interactable.
  virtual void OnPointerClick() {}

  void OnDisable() override { pressed_ = false; }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace engine
