#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/touch.h"

namespace deckrunner {

// The runner scene's access to the fingers on the screen. Fingers are numbered in the order they
// came down (0 is the first finger on the screen; with a mouse, the mouse). While enabled it keeps
// the tracking of several fingers switched on, so that a second finger is seen and can cancel the
// steering.
class InputManager : public engine::Component {
 public:
  static engine::Ref<InputManager> instance;

  // The phase of finger `fingerIndex` this frame; None when no finger is down, when there is no
  // such finger, or, unless `isIgnoringUI`, when that finger is over an interface element.
  engine::TouchPhase GetFingerPhase(int fingerIndex, bool isIgnoringUI) const;
  int GetFingersCount() const;
  // The finger's touch this frame (screen position, phase); a touch in phase None when there is no
  // such finger.
  engine::Touch GetActiveFingerCurrentTouchProperty(int fingerIndex) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace deckrunner
