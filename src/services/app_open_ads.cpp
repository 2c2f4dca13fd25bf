/*
 * Runs app-open ads from start-up to each return from the background. LoadingTask waits for the
 * services, subscribes to the ad events and asks for the first ad, whose arrival releases the
 * loading screen. After that each closed ad asks for the next one and restarts the cool-down. The
 * flags for the loading screen, the first ad and a pending request decide what an arriving ad
 * does, so the order in which the handlers read and clear them matters. Other code reaches the
 * component through the game hooks set in Awake.
 */
#include "services/app_open_ads.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/game_hooks.h"
#include "core/remote_variables.h"
#include "core/scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "services/ads_manager.h"

namespace deckrunner {

engine::Ref<AppOpenAds> AppOpenAds::instance;

namespace {

constexpr std::size_t kAdUnitLength = 16;

}  // namespace

bool AppOpenAds::IsOpenAdsEnabled() {
  return DVR::APP_OPEN_ADS_ENABLED();
}

bool AppOpenAds::IsOpenAdsEveryTimeEnabled() {
  return DVR::APP_OPEN_ADS_EVERYTIME_ENABLED();
}

int AppOpenAds::OpenAdsCooldown() {
  return DVR::APP_OPEN_ADS_COOLDOWN();
}

std::string AppOpenAds::AppOpenAdUnitId() {
  return DVR::APP_OPEN_AD_ID_ANDROID();
}

bool AppOpenAds::IsValidAdUnit(const std::string& adUnit) {
  // Upper and lower case digits both pass. The lambda takes unsigned char because isxdigit is
  // undefined for negative char values.
  return adUnit.size() == kAdUnitLength &&
         std::all_of(adUnit.begin(), adUnit.end(),
                     [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// --- lifecycle -----------------------------------------------------------------------------

void AppOpenAds::Awake() {
  world().DontDestroyOnLoad(gameObject());
  // A second copy leaves before it touches the hooks or starts the routine, so the first one keeps
  // both.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = *this;
  GameHooks& hooks = Hooks();
  hooks.appOpenAdsEnabled = &AppOpenAds::IsOpenAdsEnabled;
  // The hook holds a reference that is tested at each call, not a bare this pointer, since the
  // hook table is not owned by this component.
  hooks.showAppOpenAdIfReady = [self = engine::Ref<AppOpenAds>(*this)] {
    if (self) self->ShowAdIfReady();
  };
  StartRoutine(LoadingTask());
}

void AppOpenAds::OnDisable() {
  UnsubscribeAppOpen();
}

void AppOpenAds::OnDestroy() {
  // A rejected copy is destroyed too, and must not clear the hooks that belong to the surviving
  // instance.
  if (instance.get() != this) return;
  UnsubscribeAppOpen();
  if (SceneLoader* screen = loadingScreen.get())
    screen->onLoadingScreenEnded.Remove(_screenEndedListener);
  GameHooks& hooks = Hooks();
  hooks.appOpenAdsEnabled = nullptr;
  hooks.showAppOpenAdIfReady = nullptr;
}

void AppOpenAds::UnsubscribeAppOpen() {
  engine::AdService& ads = engine::Services::Ads();
  // Each id is set to 0 as it is handed over, so OnDisable followed by OnDestroy does not remove
  // the same listener id twice.
  ads.appOpenLoaded.Remove(std::exchange(_loadedListener, 0));
  ads.appOpenShown.Remove(std::exchange(_shownListener, 0));
  ads.appOpenClosed.Remove(std::exchange(_closedListener, 0));
}

// --- start-up ------------------------------------------------------------------------------

engine::Routine AppOpenAds::LoadingTask() {
  // The enabled flag and the ad unit come from the remote settings, so they are read only after
  // both services report ready.
  co_await engine::WaitUntil{[] {
    return engine::Services::Ads().IsInitialized() &&
           engine::Services::RemoteVariables().IsInitialized();
  }};

  // On this path no listener is added and _inLoadingScreen stays true, which also keeps
  // OnApplicationPause from starting an ad.
  if (!IsOpenAdsEnabled()) {
    ReleaseLoadingScreen();
    co_return;
  }
  if (!IsValidAdUnit(AppOpenAdUnitId())) {
    // No ad can come: the loading screen need not wait for one.
    engine::Log::Error("app-open ads: the ad unit \"" + AppOpenAdUnitId() +
                       "\" is not 16 hexadecimal digits; no app-open ads this run");
    ReleaseLoadingScreen();
    co_return;
  }

  engine::AdService& ads = engine::Services::Ads();
  // The flag and the listeners are in place before LoadAd, so even an ad that arrives at once is
  // noticed and releases the screen.
  _waitingForFirstAd = true;
  _loadedListener = ads.appOpenLoaded.Add([this] { OnAppOpenLoaded(); });
  _shownListener = ads.appOpenShown.Add(
      [] { engine::Services::Analytics().DesignEvent("AppOpenAd:Displayed"); });
  _closedListener = ads.appOpenClosed.Add([this] { OnAppOpenClosed(); });
  if (SceneLoader* screen = loadingScreen.get())
    _screenEndedListener = screen->onLoadingScreenEnded.Add([this] { OnLoadingScreenEnded(); });
  else
    _inLoadingScreen = false;
  LoadAd();
}

void AppOpenAds::ReleaseLoadingScreen() {
  SceneLoader* screen = loadingScreen.get();
  // The event is invoked only when it has listeners; without a loading screen there is nothing to
  // release.
  if (screen && screen->onTimeOutOverriden.Count() > 0) screen->onTimeOutOverriden.Invoke();
}

void AppOpenAds::OnAppOpenLoaded() {
  engine::Services::Analytics().DesignEvent("AppOpenAd:Loaded");
  // The start-up asked before the first ad had arrived: it shows over the loading screen as the
  // screen lets the game through.
  if (std::exchange(_showWhenLoaded, false) && _inLoadingScreen) ShowAdIfReady();
  // Only the first ad releases the screen. Ads loaded later, or after the screen has ended, stop
  // here because the flag is already false. The pending ad is shown above, before the release can
  // end the loading phase.
  if (!std::exchange(_waitingForFirstAd, false)) return;
  ReleaseLoadingScreen();
}

void AppOpenAds::OnLoadingScreenEnded() {
  // Clearing this flag lets OnApplicationPause offer ads, and makes later requests in
  // ShowAdIfReady load an ad without showing it on arrival.
  _inLoadingScreen = false;
  _waitingForFirstAd = false;
  // An ad that arrives once the game is under way would interrupt it.
  _showWhenLoaded = false;
  if (SceneLoader* screen = loadingScreen.get())
    screen->onLoadingScreenEnded.Remove(std::exchange(_screenEndedListener, 0));
  // Asks again now, so that an ad can be ready for the next return to the game.
  LoadAd();
}

// --- showing -------------------------------------------------------------------------------

void AppOpenAds::LoadAd() {
  const std::string adUnit = AppOpenAdUnitId();
  if (!IsValidAdUnit(adUnit)) {
    engine::Log::Error("app-open ads: the ad unit \"" + adUnit +
                       "\" is not 16 hexadecimal digits; no ad is loaded");
    return;
  }
  engine::Services::Ads().LoadAppOpen(adUnit);
}

void AppOpenAds::ShowAdIfReady() {
  engine::AdService& ads = engine::Services::Ads();
  const std::string adUnit = AppOpenAdUnitId();
  if (IsValidAdUnit(adUnit) && ads.IsAppOpenReady(adUnit)) {
    ads.ShowAppOpen(adUnit);
    return;
  }
  // The wish to show is remembered only during loading. Later on, a missed request just prepares
  // an ad for the next occasion.
  if (_inLoadingScreen) _showWhenLoaded = true;
  LoadAd();
}

void AppOpenAds::OnAppOpenClosed() {
  engine::Services::Analytics().DesignEvent("AppOpenAd:Closed");
  LoadAd();
  // The cool-down runs from the closing of the ad, not from its display, so the time spent
  // watching does not count towards it.
  _lastTimeOpenAdTimer = world().time().realtimeSinceStartup;
}

void AppOpenAds::OnApplicationPause(bool paused) {
  if (paused || instance.get() != this) return;
  if (_inLoadingScreen || !IsOpenAdsEveryTimeEnabled()) return;
  // Before the first ad has closed there is no cool-down. With a cool-down of 30 and an ad closed
  // at 100, a return at 120 is refused (20 < 30) and one at 130 goes on.
  if (_lastTimeOpenAdTimer &&
      world().time().realtimeSinceStartup - *_lastTimeOpenAdTimer < OpenAdsCooldown())
    return;
  StartRoutine(CheckAdAfterUnpause());
}

engine::Routine AppOpenAds::CheckAdAfterUnpause() {
  // Real seconds are used so that a paused game, with its time scale at 0, does not hold up the
  // wait.
  co_await engine::WaitSecondsRealtime{kDelayAfterUnpause};
  // The manager is looked up after the wait, so its switches are judged as they are when the ad
  // would show.
  const AdsManager* ads = AdsManager::instance.get();
  if (ads && ads->AdsEnabled && ads->appOpenAdOn) ShowAdIfReady();
}

}  // namespace deckrunner
