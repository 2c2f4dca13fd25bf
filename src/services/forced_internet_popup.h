#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "services/forced_internet_config.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace deckrunner {

// Covers the screen with a no-connection popup when a check finds no internet: at the first level
// entered after launch, once ever, every few levels or every few seconds, as the settings say. It
// offers try again and, unless a stable connection is required, close; it can stop gameplay while
// open. It counts showings and retries in the preferences and reports opening, closing, time spent
// and retries as design events.
class UIForceInternetPopup : public engine::Component {
 public:
  static engine::Ref<UIForceInternetPopup> Instance;
  static constexpr const char* kFeature = "ForceInternetPopup";
  static constexpr const char* kHasShownAtLeastOnce = "ForceInternet_HasShownAtLeastOnce";
  static constexpr const char* kTryAgainCount = "ForceInternet_TryAgainCount";
  static constexpr const char* kPreviousShownLevel = "ForceInternet_PreviousShownLevel";
  // Real time the try-again check shows its checking panel.
  static constexpr float kCheckingSeconds = 1.0f;

  // Shown and hidden together; the first one tells whether the popup is open.
  std::vector<engine::Ref<engine::GameObject>> content;
  engine::Ref<engine::GameObject> noConnectionPanel;
  engine::Ref<engine::GameObject> checkingConnectionPanel;
  engine::Ref<engine::GameObject> closeButton;
  std::shared_ptr<IForceInternetPopupConfig> config;
  std::shared_ptr<IForceInternetPopupStopGameplayBehaviour> stopGameplayBehaviour;

  void OnEnteredLevel(int currentLevel);
  void OnTryAgainClicked();
  void OnCloseClicked();

  bool IsOpened() const;
  static bool IsConnected();
  const IForceInternetPopupConfig* Config() const { return config.get(); }

  // The launch check already happened in this run of the app.
  static bool openedAtLaunch() { return _openedAtLaunch; }
  // A new run of the app (tests).
  static void ResetLaunch() { _openedAtLaunch = false; }
  int currentLevel() const { return _currentLevel; }
  float timeOpened() const { return _timeOpened; }
  float elapsedTimeSinceLastOpening() const { return _elapsedTimeSinceLastOpening; }
  bool stopGameplayWhenOpened() const { return _stopGameplayWhenOpened; }
  bool checking() const { return _checking; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool GlobalCondition() const;
  bool OnceCondition() const;
  bool LevelCondition() const;
  bool TimerCondition() const;
  bool CheckInternet();
  void SetShown(bool shown);
  engine::Routine TryAgain();

  static bool _openedAtLaunch;
  int _currentLevel = 0;
  float _timeOpened = 0;
  float _elapsedTimeSinceLastOpening = 0;
  bool _stopGameplayWhenOpened = false;
  bool _checking = false;
};

// The popup on a canvas above the game's screens, under full-screen ads, with the remote settings
// and the game's pause; fills the game's level-entered hook.
UIForceInternetPopup& SpawnForceInternetPopup(engine::World& world);

}  // namespace deckrunner
