#pragma once

#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/services/service.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
std::string_view AdFormatName(AdFormat format);

// The ad network as the game sees it. Full-screen ads are shown with a placement name (the
// game's name for the moment of the ad); every notification arrives on the main thread, never
// from inside the call that asked for the ad.
class AdService : public Service {
 public:
  // The ad layer (ads and analytics together) has started.
  virtual bool IsInitialized() const = 0;

  // Banner at the bottom of the screen: load, then show once bannerLoaded arrives.
  virtual void LoadBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerShowing() const = 0;

  // Interstitials and rewarded videos, each in a standard and a high-value variant. Loading an ad
  // that is already loading or ready does nothing.
  virtual void LoadInterstitial(bool highValue) = 0;
  virtual void LoadRewarded(bool highValue) = 0;
  virtual bool IsInterstitialReady(bool highValue) const = 0;
  virtual bool IsRewardedReady(bool highValue) const = 0;
  // Showing an ad that is not ready is harmless: adFailedToShow follows.
  virtual void ShowInterstitial(std::string_view placement, bool highValue) = 0;
  virtual void ShowRewarded(std::string_view placement, bool highValue) = 0;

  // App-open ads, by ad unit.
  virtual void LoadAppOpen(std::string_view adUnit) = 0;
  virtual bool IsAppOpenReady(std::string_view adUnit) const = 0;
  virtual void ShowAppOpen(std::string_view adUnit) = 0;

  Event<> initialized;
  Event<> bannerLoaded;
  Event<const std::string&> interstitialShown;
  Event<const std::string&> interstitialClosed;
  Event<const std::string&> rewardedShown;
  // The viewer watched a rewarded video to its end: the game grants the reward.
  Event<const std::string&> rewardedEarned;
  // After rewardedEarned when the reward was earned; `rewarded` false when closed early.
  Event<const std::string&, bool> rewardedClosed;
  Event<> appOpenLoaded;
  Event<> appOpenFailed;
  Event<> appOpenShown;
  Event<> appOpenClosed;
  // A show request that could not be served (nothing ready, or another ad is up); the text is
  // the placement (the ad unit for app-open ads).
  Event<AdFormat, const std::string&> adFailedToShow;
};

}  // namespace engine
