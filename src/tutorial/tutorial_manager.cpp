/*
 * Shows and hides gesture hints and short messages by fading a canvas group and firing animator
 * triggers. A hint request, at once or after its delay, first raises the epoch counter and then
 * starts a fade that carries the new value. Waiting requests and running fades compare their
 * stored epoch with the counter and end when it has moved on. Messages go their own way: they use
 * a separate animator and take no part in the epoch.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace deckrunner {

engine::Ref<TutorialManager> TutorialManager::instance;

const char* TutorialManager::TriggerOf(TutorialPhases phase) {
  switch (phase) {
    case TutorialPhases::SWIPE_RIGHT:
      return "swipeRight";
    case TutorialPhases::TAP_TAP:
      return "tapTap";
    case TutorialPhases::HOLD:
      return "hold";
    case TutorialPhases::HOLD_OR_TAP:
      return "holdOrTap";
    case TutorialPhases::SWIPE_UP:
      // Shares the return below with values outside the enum, which can arrive because the game
      // hook casts a plain int.
      break;
  }
  return "swipeUp";
}

void TutorialManager::Awake() {
  // The first manager keeps the slot; a later one leaves it alone.
  if (!instance) instance = *this;
  if (gesturesCanvasGroup) gesturesCanvasGroup->alpha = 0;
  alphaTarget = 0;
  if (customMessageAnimator) customMessageAnimator->SetEnabled(false);
  if (gesturesAnimator) gesturesAnimator->SetEnabled(false);
  if (customMessageParentBG) customMessageParentBG->SetActive(false);
}

void TutorialManager::OnDestroy() {
  if (instance.get() == this) instance = {};
}

void TutorialManager::ToggleGestureTutorial(TutorialPhases tutorialPhase, bool show, float fadeTime,
                                            float delay, const std::string& customText) {
  // A delayed request waits beside the others; it cancels them only when its time comes.
  if (delay > 0) {
    StartRoutine(DelayedToggle(tutorialPhase, show, fadeTime, delay, customText));
    return;
  }
  CancelPending();
  Toggle(tutorialPhase, show, fadeTime, customText);
}

// The caption is taken by value because the coroutine outlives the call, and the caller's string
// may be gone when the delay ends.
engine::Routine TutorialManager::DelayedToggle(TutorialPhases phase, bool show, float fadeTime,
                                               float delay, std::string customText) {
  // For example, a request that starts waiting at epoch 3 gives up if another one has raised the
  // counter to 4 by the time it wakes.
  const int epoch = _epoch;
  co_await engine::WaitSeconds{delay};
  // A request made meanwhile cancelled this one.
  if (epoch != _epoch) co_return;
  CancelPending();
  Toggle(phase, show, fadeTime, customText);
}

void TutorialManager::Toggle(TutorialPhases phase, bool show, float fadeTime,
                             const std::string& customText) {
  if (!show) {
    // Hiding leaves the caption and gesture as they are, so they stay in view while the group
    // fades out.
    StartRoutine(Fade(0, fadeTime, _epoch));
    return;
  }
  if (gesturesText) gesturesText->SetText(customText.empty() ? kDefaultCaption : customText);
  if (gesturesAnimator) gesturesAnimator->SetEnabled(true);
  StartRoutine(Fade(1, fadeTime, _epoch));
  Fire(gesturesAnimator.get(), TriggerOf(phase), _lastGestureTrigger);
}

// Starts from the current opacity, so a fade that replaces another does not jump. From 0.4 towards
// 1, halfway through the time gives 0.4 + 0.5 * 0.6 = 0.7. A fade time of 0 skips the loop and
// sets the target directly.
engine::Routine TutorialManager::Fade(float target, float fadeTime, int epoch) {
  alphaTarget = target;
  if (!gesturesCanvasGroup) co_return;
  const float start = gesturesCanvasGroup->alpha;
  float elapsed = 0;
  while (fadeTime > 0 && elapsed < fadeTime) {
    if (epoch != _epoch || !gesturesCanvasGroup) co_return;
    gesturesCanvasGroup->alpha =
        start + std::clamp(elapsed / fadeTime, 0.0f, 1.0f) * (target - start);
    co_await engine::NextFrame{};
    elapsed += world().time().deltaTime;
  }
  // Checked again because the loop can end straight after a wait, during which a newer request may
  // have come or the group may have gone.
  if (epoch != _epoch || !gesturesCanvasGroup) co_return;
  gesturesCanvasGroup->alpha = target;
  // A hand nobody sees stops moving, so a hidden hint costs no frame.
  if (target == 0 && gesturesAnimator) gesturesAnimator->SetEnabled(false);
}

void TutorialManager::SimpleMessage(bool show, const std::string& message, float delay) {
  if (customMessageAnimator) customMessageAnimator->SetEnabled(true);
  if (delay > 0) {
    StartRoutine(DelayedMessage(show, message, delay));
    return;
  }
  Message(show, message);
}

engine::Routine TutorialManager::DelayedMessage(bool show, std::string message, float delay) {
  co_await engine::WaitSeconds{delay};
  Message(show, message);
}

void TutorialManager::Message(bool show, const std::string& message) {
  if (show) {
    if (messageText) messageText->SetText(message);
    // A message already on screen only changes its text; the pop-in is not played again.
    if (customMessageParentBG && customMessageParentBG->activeSelf()) return;
    if (customMessageParentBG) customMessageParentBG->SetActive(true);
    Fire(customMessageAnimator.get(), "showMessage", _lastMessageTrigger);
    return;
  }
  Fire(customMessageAnimator.get(), "hideMessage", _lastMessageTrigger);
  if (customMessageParentBG) customMessageParentBG->SetActive(false);
}

void TutorialManager::Fire(engine::Animator* animator, const char* trigger, std::string& last) {
  // Recorded even without an animator, so the last request can still be read.
  last = trigger;
  if (!animator) return;
  animator->ResetTrigger(trigger);
  animator->SetTrigger(trigger);
}

}  // namespace deckrunner
