/*
 * Builds the ad section of the state dump from three sources: the manager's switches and pending
 * state, the ad service's readiness, and the counters in the preferences. It only reads, so a dump
 * does not change what may be shown.
 */
#include "services/ads_manager_dump.h"

#include <string>

#include "core/dump_value.h"
#include "core/game_manager.h"
#include "core/preference_keys.h"
#include "platform/services/services.h"
#include "platform/storage/player_prefs.h"
#include "services/ads_manager.h"

namespace deckrunner {

nlohmann::json AdsManagerDumpPart(const AdsManager& ads) {
  const engine::AdService& service = engine::Services::Ads();
  // The JSON library makes an object of a braced list when each entry is a pair starting with a
  // string. One entry of another shape would turn the whole list into an array. Comparing
  // rewardedReady true with canShowRewardedVideo false points to a switch that is off.
  nlohmann::json part = {
      {"switches",
       {{"AdsEnabled", ads.AdsEnabled},
        {"isBannerAdOn", ads.isBannerAdOn},
        {"isInterstitialAdOn", ads.isInterstitialAdOn},
        {"isRewardAdOn", ads.isRewardAdOn},
        {"appOpenAdOn", ads.appOpenAdOn}}},
      {"serviceReady", service.IsInitialized()},
      {"bannerShowing", service.IsBannerShowing()},
      {"interstitialReady", service.IsInterstitialReady(false)},
      {"highValueInterstitialReady", service.IsInterstitialReady(true)},
      {"rewardedReady", service.IsRewardedReady(false)},
      {"highValueRewardedReady", service.IsRewardedReady(true)},
      {"canShowInterstitial", ads.CanShowInterstitial()},
      {"canShowRewardedVideo", ads.CanShowRewardedVideo()},
      {"currentRv", std::string(RewardVideoTypeName(ads.currentRv()))},
      {"rvCurrentlyPlaying", ads.rvCurrentlyPlaying()},
      {"interstitialPlacement", ads.interstitialPlacement()},
      {"interstitialsWatched", engine::PlayerPrefs::GetInt(PrefKeys::kTotalNumberOfISWatched, 0)},
      {"rewardedVideosWatched", engine::PlayerPrefs::GetInt(PrefKeys::kTotalNumberOfRvsWatched, 0)},
  };
  // Without a GameManager these two keys are absent, so readers must not rely on them.
  if (const GameManager* game = GameManager::instance.get()) {
    part["timeSinceLastVideoAd"] = DumpValue(game->timeSinceLastVideoAd);
    part["interstitial_interval"] = DumpValue(game->interstitial_interval);
  }
  return part;
}

}  // namespace deckrunner
