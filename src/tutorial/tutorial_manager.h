#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace deckrunner {

// Gesture hints (a hand that swipes, taps or holds, with a caption) and short messages over the
// game. A hint fades in and out through its overlay group's opacity; the gesture is the animation
// its trigger names.
class TutorialManager : public engine::Component {
 public:
  enum class TutorialPhases : int { SWIPE_UP = 0, SWIPE_RIGHT, TAP_TAP, HOLD, HOLD_OR_TAP };

  static engine::Ref<TutorialManager> instance;
  // The caption of a hint shown without one.
  static constexpr const char* kDefaultCaption = "SWIPE UP !";

  engine::Ref<engine::Animator> gesturesAnimator;
  engine::Ref<engine::Text> gesturesText;
  engine::Ref<engine::CanvasGroup> gesturesCanvasGroup;
  engine::Ref<engine::Animator> customMessageAnimator;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::GameObject> customMessageParentBG;
  float alphaTarget = 0;

  // "swipeUp", "swipeRight", "tapTap", "hold", "holdOrTap"; any other value "swipeUp".
  static const char* TriggerOf(TutorialPhases phase);

  // After `delay` seconds (none when 0) every pending hint and fade stops, then the hint fades out
  // or, with its caption (kDefaultCaption when empty), fades in and plays its gesture.
  void ToggleGestureTutorial(TutorialPhases tutorialPhase, bool show, float fadeTime, float delay,
                             const std::string& customText);
  void SimpleMessage(bool show, const std::string& message, float delay);

  // The trigger fired last (for the dump and tests; the animator plays it).
  const std::string& lastGestureTrigger() const { return _lastGestureTrigger; }
  const std::string& lastMessageTrigger() const { return _lastMessageTrigger; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayedToggle(TutorialPhases phase, bool show, float fadeTime, float delay,
                                std::string customText);
  engine::Routine DelayedMessage(bool show, std::string message, float delay);
  engine::Routine Fade(float target, float fadeTime, int epoch);
  // Ends every pending hint and fade: each of them belongs to an earlier epoch.
  void CancelPending() { ++_epoch; }
  void Toggle(TutorialPhases phase, bool show, float fadeTime, const std::string& customText);
  void Message(bool show, const std::string& message);
  void Fire(engine::Animator* animator, const char* trigger, std::string& last);

  int _epoch = 0;
  std::string _lastGestureTrigger;
  std::string _lastMessageTrigger;
};

}  // namespace deckrunner
