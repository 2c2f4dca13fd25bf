#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace deckrunner {

class SceneLoader;

// Full-screen ads shown when the game opens and, when the remote settings ask for it, whenever
// the player comes back to the game from the background after a cool-down. At start-up it lets
// the loading screen end as soon as the first ad is ready (or at once when app-open ads are off),
// so that the ad can show over the loading screen. It survives scene loads; a later copy destroys
// itself.
class AppOpenAds : public engine::Component {
 public:
  // Real seconds between the return to the game and the ad.
  static constexpr float kDelayAfterUnpause = 1.0f;

  static engine::Ref<AppOpenAds> instance;

  // The start-up loading screen.
  engine::Ref<SceneLoader> loadingScreen;

  // Read from the remote settings at each use.
  static bool IsOpenAdsEnabled();
  static bool IsOpenAdsEveryTimeEnabled();
  static int OpenAdsCooldown();
  static std::string AppOpenAdUnitId();
  // Ad units are 16 hexadecimal digits.
  static bool IsValidAdUnit(const std::string& adUnit);

  // Shows the app-open ad when one is ready, otherwise asks for one. Asked while the loading
  // screen is up (the game's start-up), the ad shows as soon as it arrives there.
  void ShowAdIfReady();

  bool inLoadingScreen() const { return _inLoadingScreen; }
  // Real seconds since start-up at which the last app-open ad closed; none before the first.
  std::optional<double> lastTimeOpenAdClosed() const { return _lastTimeOpenAdTimer; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine LoadingTask();
  engine::Routine CheckAdAfterUnpause();
  void ReleaseLoadingScreen();
  void OnAppOpenLoaded();
  void OnLoadingScreenEnded();
  void OnAppOpenClosed();
  // Asks for the next ad; a malformed ad unit is logged and asks for nothing.
  void LoadAd();
  void UnsubscribeAppOpen();

  bool _inLoadingScreen = true;
  bool _waitingForFirstAd = false;
  bool _showWhenLoaded = false;
  std::optional<double> _lastTimeOpenAdTimer;

  engine::Event<>::Id _loadedListener = 0;
  engine::Event<>::Id _shownListener = 0;
  engine::Event<>::Id _closedListener = 0;
  engine::Event<>::Id _screenEndedListener = 0;
};

}  // namespace deckrunner
