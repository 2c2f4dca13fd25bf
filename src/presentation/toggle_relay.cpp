/*
 * Subscribes to a toggle in Awake and relays its value, so handlers added after Awake miss the
 * starting one.
 */
#include "presentation/toggle_relay.h"

#include "platform/core/game_object.h"
#include "platform/ui/toggle.h"

namespace deckrunner {

void ToggleRelay::Awake() {
  if (!toggle) toggle = gameObject().GetComponent<engine::Toggle>();
  engine::Toggle* target = toggle.get();
  if (!target) return;
  // Remembered apart from the public toggle, so OnDestroy unsubscribes from the right one even if
  // that field changes.
  _listening = toggle;
  _changeListener = target->onValueChanged.Add([self = engine::Ref<ToggleRelay>(*this)](bool on) {
    if (ToggleRelay* relay = self.get()) relay->Relay(on);
  });
  Relay(target->isOn());
}

void ToggleRelay::OnDestroy() {
  if (engine::Toggle* target = _listening.get()) target->onValueChanged.Remove(_changeListener);
}

void ToggleRelay::Relay(bool isOn) {
  if (isOn)
    onActivated.Invoke();
  else
    onDeactivated.Invoke();
}

}  // namespace deckrunner
