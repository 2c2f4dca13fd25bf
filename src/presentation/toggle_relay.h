#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace deckrunner {

// Turns a toggle's value into two actions: onActivated when it is switched on, onDeactivated when
// it is switched off, at every change and once, for the value it has, when the relay is created.
class ToggleRelay : public engine::Component {
 public:
  // The object's own toggle when not set.
  engine::Ref<engine::Toggle> toggle;
  engine::Event<> onActivated;
  engine::Event<> onDeactivated;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Relay(bool isOn);

  engine::Ref<engine::Toggle> _listening;
  engine::Event<bool>::Id _changeListener = 0;
};

}  // namespace deckrunner
