/*
 * Counts time without input, then a visible countdown, and finally calls the game's action that
 * shows an interstitial. Awake claims the single instance, subscribes to the ad service and fills
 * the hook through which the game later calls Initialize; until then Update does nothing. Two
 * timers run in sequence: the countdown timer advances only once the idle timer has reached its
 * threshold. Ad events and the app's pause and focus events all meet in SetIsPaused, which zeroes
 * the timers and freezes the game's time scale.
 */
#include "services/inactivity_timer.h"

#include <algorithm>
#include <cmath>

#include "core/game_hooks.h"
#include "localization/localization.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/services.h"
#include "platform/ui/graphic.h"
#include "services/inactivity_timer_dump.h"

namespace deckrunner {

engine::Ref<PlayerAFKManager> PlayerAFKManager::Instance;

void PlayerAFKManager::Awake() {
  // A second manager destroys its own object before it subscribes to anything, so the first one's
  // listeners and hook stay as they are. The Instance checks in the other methods keep the
  // duplicate inert.
  if (Instance && Instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Instance = *this;
  ShowCountdown(false);
  world().DontDestroyOnLoad(gameObject());
  // Initialize writes this value back to the clock, so it needs a real scale even if no freeze has
  // happened yet.
  _savedTimeScale = world().time().timeScale;

  // The ad service and the hooks keep these callbacks, so each one tests the reference before it
  // touches the manager.
  engine::Ref<PlayerAFKManager> self(*this);
  _adService = &engine::Services::Ads();
  _interstitialShown = _adService->interstitialShown.Add([self](const std::string&) {
    if (self) self->AdOpened();
  });
  _interstitialClosed = _adService->interstitialClosed.Add([self](const std::string&) {
    if (self) self->AdClosed();
  });
  _rewardedShown = _adService->rewardedShown.Add([self](const std::string&) {
    if (self) self->AdOpened();
  });
  // The flag that comes with a closed rewarded ad is ignored: the game's time resumes whatever it
  // holds.
  _rewardedClosed = _adService->rewardedClosed.Add([self](const std::string&, bool) {
    if (self) self->AdClosed();
  });
  Hooks().initInactivityTimer = [self](const InactivityTimerSetup& setup) {
    if (!self) return;
    PlayerAFKParameters settings;
    settings.enabled = setup.enabled;
    settings.afkTimer = static_cast<float>(setup.timer);
    settings.isTimer = static_cast<float>(setup.interstitialTimer);
    self->Initialize(settings, setup.canShowInterstitial, setup.isCounting, setup.showInterstitial);
  };
  RegisterInactivityTimerDump();
  Report(engine::FeatureUsage::Installed);
}

void PlayerAFKManager::OnDestroy() {
  // Only the claimed instance cleans up. Without this check, the end of a duplicate would clear
  // the hook and the dump that belong to the surviving manager.
  if (Instance.get() != this) return;
  // A service replaced since (between tests) dropped its listeners already.
  if (_adService && _adService == &engine::Services::Ads()) {
    _adService->interstitialShown.Remove(_interstitialShown);
    _adService->interstitialClosed.Remove(_interstitialClosed);
    _adService->rewardedShown.Remove(_rewardedShown);
    _adService->rewardedClosed.Remove(_rewardedClosed);
  }
  _adService = nullptr;
  Hooks().initInactivityTimer = nullptr;
  UnregisterInactivityTimerDump();
  Instance = {};
}

void PlayerAFKManager::Initialize(const PlayerAFKParameters& settings, Test canShowInterstitial,
                                  Test canCountAfkTimer, ShowAction showInterstitial) {
  // The settings go in first because the other overload reads parameters.enabled to choose its
  // report and to switch the component off.
  parameters = settings;
  Initialize(std::move(canShowInterstitial), std::move(canCountAfkTimer),
             std::move(showInterstitial));
}

void PlayerAFKManager::Initialize(Test canShowInterstitial, Test canCountAfkTimer,
                                  ShowAction showInterstitial) {
  _canShowInterstitial = std::move(canShowInterstitial);
  _canCountAfkTimer = std::move(canCountAfkTimer);
  _showInterstitial = std::move(showInterstitial);
  // Starts from an unfrozen state: the scale saved in Awake or at the last freeze is put back, and
  // the next freeze is told to save a fresh one.
  _isPaused = false;
  world().time().timeScale = _savedTimeScale;
  _needsToSaveTimeScale = true;
  ResetTimers();
  Report(parameters.enabled ? engine::FeatureUsage::Enabled : engine::FeatureUsage::Disabled);
  // Disabled: no countdown ever, but the ad notifications still freeze the game's time.
  if (!parameters.enabled) SetEnabled(false);
  _initialized = true;
}

void PlayerAFKManager::SetIsPaused(bool value) {
  if (value) {
    ShowCountdown(false);
    ResetTimers();
    // Saves the scale only on the first of several freezes in a row. If an ad opens at scale 1 and
    // the app then loses focus, the second call finds the scale at 0 and must not store that over
    // the 1.
    if (_needsToSaveTimeScale) {
      _savedTimeScale = world().time().timeScale;
      _needsToSaveTimeScale = false;
    }
    world().time().timeScale = 0;
  } else if (_isPaused) {
    // Only a freeze of this component is undone: a focus gain without a loss before it (the
    // window's first one) must not restart a game that someone else paused.
    world().time().timeScale = _savedTimeScale;
    _needsToSaveTimeScale = true;
  }
  _isPaused = value;
}

// A missing test counts as permission, but a missing action does not. Update relies on this: it
// calls the action only after this returned true, so an empty function is never invoked.
bool PlayerAFKManager::CanShowInterstitial() const {
  return _showInterstitial && (!_canShowInterstitial || _canShowInterstitial());
}

// A held touch or mouse button blocks counting before the game's own test is asked. Without an
// input module nothing counts as touched, and without a test counting is allowed.
bool PlayerAFKManager::CanCountAfkTimer() const {
  const auto* input = world().FindModule<engine::Input>();
  const bool touched = input && (input->GetMouseButton(0) || input->touchCount() > 0);
  return !touched && (!_canCountAfkTimer || _canCountAfkTimer());
}

float PlayerAFKManager::RemainingTime() const {
  return std::max(parameters.isTimer - currentIsTimer, 0.0f);
}

// With a threshold of 10 and a countdown of 5, the frame that brings the idle timer to 10 also
// adds its own delta to the countdown. At 0.02 seconds a frame, 4.98 remain and the text, rounded
// up, reads 5; it reads 1 during the last second.
void PlayerAFKManager::Update() {
  if (!_initialized || Instance.get() != this) return;
  if (_isPaused) {
    ResetTimers();
    return;
  }
  const engine::Time& time = world().time();
  if (!CanCountAfkTimer()) {
    currentAfkTimer = 0;
    // With a threshold of 0 the idle timer always satisfies it, so the countdown is not reset here
    // and depends on CanShowInterstitial alone.
    if (parameters.afkTimer > 0) currentIsTimer = 0;
  } else if (time.timeScale > 0) {
    // Unscaled time keeps the wait the same length in slow motion, while a time scale of 0 holds
    // both timers where they are.
    currentAfkTimer += time.unscaledDeltaTime;
    if (currentAfkTimer < parameters.afkTimer) currentIsTimer = 0;
  }
  const bool canShow = CanShowInterstitial();
  // Only the countdown is cleared. The idle time is kept, so the countdown can begin at once when
  // an ad becomes possible again.
  if (!canShow) currentIsTimer = 0;

  if (AfkThresholdReached() && canShow) {
    if (time.timeScale > 0) currentIsTimer += time.unscaledDeltaTime;
    if (!countdownUi || !countdownUi->activeSelf()) {
      ShowCountdown(true);
      Report(engine::FeatureUsage::SuggestedOn);
    }
    _adsTimerText =
        Localize("Ads in") + " " + std::to_string(static_cast<int>(std::ceil(RemainingTime())));
    if (countdownText) countdownText->SetText(_adsTimerText);
    if (RemainingTime() <= 0) {
      ShowCountdown(false);
      Report(engine::FeatureUsage::Triggered);
      Report(engine::FeatureUsage::SuggestedOff);
      // Reset before the action runs, so a full new wait begins even if the action ends up showing
      // nothing.
      ResetTimers();
      _showInterstitial(kPlacement);
    }
    return;
  }
  // Reached with a visible countdown when a touch or a refused test ended it before zero, which is
  // reported as an interaction rather than a trigger.
  if (countdownUi && countdownUi->activeSelf()) {
    ShowCountdown(false);
    Report(engine::FeatureUsage::Interacted);
    Report(engine::FeatureUsage::SuggestedOff);
  }
}

void PlayerAFKManager::OnApplicationPause(bool paused) {
  if (Instance.get() != this) return;
  // The timers are cleared on leaving and on returning alike, so idle time from before the break
  // never carries over.
  ResetTimers();
  SetIsPaused(paused);
}

void PlayerAFKManager::OnApplicationFocus(bool hasFocus) {
  if (Instance.get() != this) return;
  ResetTimers();
  SetIsPaused(!hasFocus);
}

void PlayerAFKManager::OnApplicationQuit() {
  ResetTimers();
}

void PlayerAFKManager::AdOpened() {
  ResetTimers();
  SetIsPaused(true);
}

void PlayerAFKManager::AdClosed() {
  ResetTimers();
  SetIsPaused(false);
}

void PlayerAFKManager::ResetTimers() {
  currentAfkTimer = 0;
  currentIsTimer = 0;
}

void PlayerAFKManager::ShowCountdown(bool show) {
  if (countdownUi) countdownUi->SetActive(show);
}

void PlayerAFKManager::Report(engine::FeatureUsage usage) const {
  engine::Services::Analytics().ReportFeature(kFeature, usage);
}

}  // namespace deckrunner
