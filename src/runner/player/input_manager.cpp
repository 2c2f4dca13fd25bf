/*
 * Wraps the engine's touch input for the runner scene, answering each query from the input
 * module's current state and giving no finger when that module is absent.
 */
#include "runner/player/input_manager.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace deckrunner {

engine::Ref<InputManager> InputManager::instance;

void InputManager::Awake() {
  instance = *this;
}

void InputManager::OnEnable() {
  world().Module<engine::Input>().multiTouchEnabled = true;
}

void InputManager::OnDisable() {
  // Unlike OnEnable, this looks the module up with a null check, so disabling does nothing in a
  // world that has no input module.
  if (auto* input = world().FindModule<engine::Input>()) input->multiTouchEnabled = false;
}

void InputManager::OnDestroy() {
  // A later Awake may have replaced the instance, which must then stay set.
  if (instance.get() == this) instance.reset();
}

engine::TouchPhase InputManager::GetFingerPhase(int fingerIndex, bool isIgnoringUI) const {
  const engine::Touch touch = GetActiveFingerCurrentTouchProperty(fingerIndex);
  if (touch.phase == engine::TouchPhase::None || isIgnoringUI) return touch.phase;
  const auto* ui = world().FindModule<engine::UiSystem>();
  if (ui && ui->IsPointerOverUi(touch.fingerId)) return engine::TouchPhase::None;
  return touch.phase;
}

int InputManager::GetFingersCount() const {
  const auto* input = world().FindModule<engine::Input>();
  return input ? input->touchCount() : 0;
}

engine::Touch InputManager::GetActiveFingerCurrentTouchProperty(int fingerIndex) const {
  const auto* input = world().FindModule<engine::Input>();
  if (!input) return {};
  return input->GetTouch(fingerIndex);
}

}  // namespace deckrunner
