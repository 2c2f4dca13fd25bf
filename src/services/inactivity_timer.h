#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/services/analytics.h"

namespace engine {
class AdService;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace deckrunner {

struct PlayerAFKParameters {
  bool enabled = false;
  // Seconds without input before the countdown, and seconds of countdown before the ad.
  float afkTimer = 0;
  float isTimer = 0;
};

// Shows "Ads in N" after a while without input in the chosen game states, then an interstitial
// ("AFK IS"); a touch cancels the countdown. It also freezes the game's time while a full-screen
// ad is open and while the app is paused or out of focus. Lives for the whole run of the app;
// the first one created stays.
class PlayerAFKManager : public engine::Component {
 public:
  using Test = std::function<bool()>;
  using ShowAction = std::function<void(const std::string& placement)>;

  static engine::Ref<PlayerAFKManager> Instance;
  static constexpr const char* kPlacement = "AFK IS";
  // The name the feature-usage reports carry.
  static constexpr const char* kFeature = "InactivityInterstitial";

  float currentAfkTimer = 0;
  float currentIsTimer = 0;
  PlayerAFKParameters parameters;
  engine::Ref<engine::GameObject> countdownUi;
  engine::Ref<engine::Text> countdownText;

  void Initialize(const PlayerAFKParameters& settings, Test canShowInterstitial,
                  Test canCountAfkTimer, ShowAction showInterstitial);
  void Initialize(Test canShowInterstitial, Test canCountAfkTimer, ShowAction showInterstitial);

  bool IsPaused() const { return _isPaused; }
  void SetIsPaused(bool value);

  bool CanShowInterstitial() const;
  bool CanCountAfkTimer() const;
  bool AfkThresholdReached() const { return currentAfkTimer >= parameters.afkTimer; }
  float RemainingTime() const;
  bool initialized() const { return _initialized; }
  float savedTimeScale() const { return _savedTimeScale; }
  const std::string& adsTimerText() const { return _adsTimerText; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  void ResetTimers();
  void ShowCountdown(bool show);
  void AdOpened();
  void AdClosed();
  void Report(engine::FeatureUsage usage) const;

  bool _initialized = false;
  bool _isPaused = false;
  bool _needsToSaveTimeScale = true;
  float _savedTimeScale = 1;
  std::string _adsTimerText;
  Test _canShowInterstitial;
  Test _canCountAfkTimer;
  ShowAction _showInterstitial;

  engine::AdService* _adService = nullptr;
  engine::Event<const std::string&>::Id _interstitialShown = 0;
  engine::Event<const std::string&>::Id _interstitialClosed = 0;
  engine::Event<const std::string&>::Id _rewardedShown = 0;
  engine::Event<const std::string&, bool>::Id _rewardedClosed = 0;
};

// The manager with its countdown overlay (a canvas above the game's screens, under full-screen
// ads), filling the game's inactivity-timer hook.
PlayerAFKManager& SpawnPlayerAFKManager(engine::World& world);

}  // namespace deckrunner
