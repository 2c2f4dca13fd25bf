/*
 * Shows a popup when the device has no connection and may hold the game paused meanwhile. Entering
 * a level and the timer in Update are the two triggers; each tests its conditions, decides whether
 * gameplay is to be stopped and then calls CheckInternet, which opens or hides the popup. Closing,
 * directly or after a try-again check, resumes the game and reports the time spent. Which checks
 * still apply depends on the current level and on counters kept in the player prefs, which outlast
 * the run.
 */
#include "services/forced_internet_popup.h"

#include <string>

#include "core/game_hooks.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/storage/player_prefs.h"
#include "services/forced_internet_dump.h"

namespace deckrunner {

engine::Ref<UIForceInternetPopup> UIForceInternetPopup::Instance;
// Static, so it describes the run of the app and not one popup object.
bool UIForceInternetPopup::_openedAtLaunch = false;

namespace {

void Report(engine::FeatureUsage usage) {
  engine::Services::Analytics().ReportFeature(UIForceInternetPopup::kFeature, usage);
}

}  // namespace

void UIForceInternetPopup::Awake() {
  // A copy leaves before it can replace the level hook or the dump entry of the first popup.
  if (Instance && Instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Instance = *this;
  world().DontDestroyOnLoad(gameObject());
  engine::Ref<UIForceInternetPopup> self(*this);
  Hooks().levelEntered = [self](int levelNo) {
    if (self) self->OnEnteredLevel(levelNo);
  };
  RegisterForceInternetDump();
  if (config) {
    Report(engine::FeatureUsage::Installed);
    Report(config->Enabled() ? engine::FeatureUsage::Enabled : engine::FeatureUsage::Disabled);
  }
  // Hidden before the component may be disabled, so the popup does not start out visible.
  SetShown(false);
  // Disabled or without settings it does nothing until a check opens it.
  if (!config || !config->Enabled()) SetEnabled(false);
}

void UIForceInternetPopup::OnEnable() {
  if (noConnectionPanel) noConnectionPanel->SetActive(true);
  if (checkingConnectionPanel) checkingConnectionPanel->SetActive(false);
  // Without settings the button is shown, so the player is not locked in.
  if (closeButton) closeButton->SetActive(!config || !config->ForceStableConnection());
}

void UIForceInternetPopup::OnDestroy() {
  // A destroyed copy must leave the hook, the dump entry and Instance to the popup that owns them.
  if (Instance.get() != this) return;
  Hooks().levelEntered = nullptr;
  UnregisterForceInternetDump();
  Instance = {};
}

bool UIForceInternetPopup::IsOpened() const {
  // SetShown switches all content objects together, so the first one stands for the whole popup.
  // With an empty list the popup counts as closed.
  return !content.empty() && content.front() && content.front()->activeSelf();
}

bool UIForceInternetPopup::IsConnected() {
  return engine::Services::Network().Reachability() != engine::NetworkReachability::NotReachable;
}

bool UIForceInternetPopup::GlobalCondition() const {
  // The once mode limits the other modes as well: with once and level combined, the stored flag
  // ends the level checks after the first opening.
  return config && config->Enabled() && _currentLevel >= config->StartAtLevel() &&
         !((config->CheckMode() & kCheckOnce) &&
           engine::PlayerPrefs::GetInt(kHasShownAtLeastOnce) == 1);
}

bool UIForceInternetPopup::OnceCondition() const {
  // GlobalCondition comes first because it tests config for null; the accesses after it rely on
  // that.
  return GlobalCondition() && (config->CheckMode() & kCheckOnce) &&
         engine::PlayerPrefs::GetInt(kHasShownAtLeastOnce) != 1;
}

bool UIForceInternetPopup::LevelCondition() const {
  if (!GlobalCondition() || !(config->CheckMode() & kCheckLevel)) return false;
  const bool recorded = engine::PlayerPrefs::HasKey(kPreviousShownLevel);
  const int previous = engine::PlayerPrefs::GetInt(kPreviousShownLevel, 0);
  // Without a recorded level the check is due at once. With a start level of 2, an interval of 3
  // and the popup last shown at level 5, level 7 is too early (2 < 3) and level 8 is due.
  return !recorded || _currentLevel == config->StartAtLevel() ||
         _currentLevel - previous >= config->LevelsInterval();
}

bool UIForceInternetPopup::TimerCondition() const {
  if (!GlobalCondition() || !(config->CheckMode() & kCheckTimer)) return false;
  const bool inGameplay = stopGameplayBehaviour && stopGameplayBehaviour->IsInGameplay();
  // During gameplay the timer may open the popup only if the settings allow stopping the game;
  // otherwise it waits until gameplay is over.
  return (config->StopGameplay() || !inGameplay) &&
         _elapsedTimeSinceLastOpening >= static_cast<float>(config->CheckTimer());
}

bool UIForceInternetPopup::CheckInternet() {
  if (IsConnected()) {
    SetShown(false);
    return true;
  }
  // A popup that is already open keeps its time and is not counted or reported a second time.
  if (IsOpened()) return false;
  // The component has to be enabled for Update to count the open time.
  if (!enabled()) SetEnabled(true);
  SetShown(true);
  engine::PlayerPrefs::SetInt(kPreviousShownLevel, _currentLevel);
  engine::PlayerPrefs::SetInt(kHasShownAtLeastOnce, 1);
  _elapsedTimeSinceLastOpening = 0;
  // The caller must have set _stopGameplayWhenOpened before this call, as it is read here and
  // again on closing.
  if (_stopGameplayWhenOpened && stopGameplayBehaviour) stopGameplayBehaviour->Stop();
  _timeOpened = 0;
  engine::Services::Analytics().DesignEvent("ForceInternet:Opened", 0);
  Report(engine::FeatureUsage::SuggestedOn);
  return false;
}

void UIForceInternetPopup::OnEnteredLevel(int currentLevel) {
  _currentLevel = currentLevel;
  if (!config) return;
  // The remote settings may have arrived since start-up and switched the popup on.
  if (config->Enabled() && !enabled()) SetEnabled(true);
  // The launch check applies to the first level entered in this run with settings present. It
  // still respects the start level and the once mode through GlobalCondition.
  const bool atLaunch = GlobalCondition() && config->ShowAtLaunch() && !_openedAtLaunch;
  if (atLaunch || OnceCondition() || LevelCondition()) {
    // A check that finds no connection in gameplay stops it when the settings ask for that.
    _stopGameplayWhenOpened =
        config->StopGameplay() && stopGameplayBehaviour && stopGameplayBehaviour->IsInGameplay();
    CheckInternet();
  }
  // Set even if no check was made, so a first level below the start level uses up the launch
  // check.
  _openedAtLaunch = true;
}

void UIForceInternetPopup::OnCloseClicked() {
  SetShown(false);
  // The game is resumed only if this popup was to stop it, and the flag is cleared afterwards so
  // that a later closing does not resume it again.
  if (_stopGameplayWhenOpened && stopGameplayBehaviour) stopGameplayBehaviour->Resume();
  _stopGameplayWhenOpened = false;
  engine::Services::Analytics().DesignEvent("ForceInternet:Closed", 0);
  engine::Services::Analytics().DesignEvent("ForceInternet:TimeSpent", _timeOpened);
  Report(engine::FeatureUsage::SuggestedOff);
}

void UIForceInternetPopup::OnTryAgainClicked() {
  // A second press while the check runs counts but starts no second check.
  const int count = engine::PlayerPrefs::GetInt(kTryAgainCount) + 1;
  // The count is stored in the prefs, so it goes on across runs and the event carries the running
  // total.
  engine::PlayerPrefs::SetInt(kTryAgainCount, count);
  engine::Services::Analytics().DesignEvent(
      "ForceInternet:TryAgainCount:Level_" + std::to_string(_currentLevel),
      static_cast<float>(count));
  Report(engine::FeatureUsage::Triggered);
  if (!_checking) StartRoutine(TryAgain());
}

engine::Routine UIForceInternetPopup::TryAgain() {
  _checking = true;
  if (noConnectionPanel) noConnectionPanel->SetActive(false);
  if (checkingConnectionPanel) checkingConnectionPanel->SetActive(true);
  // Real time is needed because the popup may have paused the game, and a wait in scaled time
  // would then not end.
  co_await engine::WaitSecondsRealtime{kCheckingSeconds};
  if (noConnectionPanel) noConnectionPanel->SetActive(true);
  if (checkingConnectionPanel) checkingConnectionPanel->SetActive(false);
  _checking = false;
  // With a stable connection required, a failed check leaves the popup open on the no-connection
  // panel. Otherwise it closes even while offline.
  if (config && config->ForceStableConnection() && !IsConnected()) co_return;
  OnCloseClicked();
}

void UIForceInternetPopup::Update() {
  if (Instance.get() != this) return;
  const float unscaled = world().time().unscaledDeltaTime;
  if (IsOpened()) {
    _timeOpened += unscaled;
    // Held at 0 while open, so the timer interval counts from the closing of the popup.
    _elapsedTimeSinceLastOpening = 0;
    if (_stopGameplayWhenOpened && stopGameplayBehaviour && stopGameplayBehaviour->IsInGameplay())
      stopGameplayBehaviour->UpdatePause();
    return;
  }
  _elapsedTimeSinceLastOpening += unscaled;
  if (TimerCondition()) {
    // The stop setting need not be tested here: TimerCondition lets a check through in gameplay
    // only when that setting is on.
    _stopGameplayWhenOpened = stopGameplayBehaviour && stopGameplayBehaviour->IsInGameplay();
    CheckInternet();
  }
}

void UIForceInternetPopup::SetShown(bool shown) {
  for (const auto& object : content)
    if (object) object->SetActive(shown);
}

}  // namespace deckrunner
