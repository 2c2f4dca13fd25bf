#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/services/ads.h"
#include "services/reward_video_type.h"

namespace deckrunner {

// The game's one front to the ad service: the banner at the bottom of the screen, interstitials
// for the moments that ask for one, and every rewarded-video offer. An offer remembers which
// reward is pending and shows a video; when the service reports the reward earned, the reward's
// owner grants it (see RewardReceivers). With rewarded ads switched off the reward is granted at
// once. It survives scene loads; a later copy destroys itself.
class AdsManager : public engine::Component {
 public:
  using RewardVideoType = deckrunner::RewardVideoType;

  // Added to the caller's placement when a high-value ad is shown.
  static constexpr std::string_view kHighValueSuffix = " - High Value Ad";
  // The runner's forward speed once an upgrade-gate reward is paid through a video.
  static constexpr float kRunnerSpeedAfterUpgradeGate = 2.5f;

  static engine::Ref<AdsManager> instance;

  // Written by the skin screens and the upgrade gate before their requests.
  int handSkinNumber = 0;
  int cardBackSkinNumber = 0;
  int upgradeGateLinearLevel = 0;

  // Ads of a kind show only while AdsEnabled and that kind's switch are both on.
  bool AdsEnabled = true;
  bool isBannerAdOn = true;
  bool isInterstitialAdOn = true;
  bool isRewardAdOn = true;
  // Read by the app-open ads for the ad on return from the background.
  bool appOpenAdOn = true;

  // Evaluated at every call.
  bool CanShowInterstitial() const;
  bool CanShowRewardedVideo() const;

  // Shows the high-value interstitial when the high-value settings allow it and one is ready,
  // else a standard one (harmless when none is ready), and restarts the interstitial timer. Does
  // nothing, and leaves the timer, while interstitials are switched off.
  void ShowInterstitial(const std::string& placementName);
  // The same, then `onClosed` once the ad has closed or could not be shown; at once when
  // interstitials are switched off.
  void ShowInterstitial(const std::string& placementName, std::function<void()> onClosed);
  // Shows the high-value rewarded video when the high-value settings allow it and one is ready,
  // else a standard one. Tests no switch: the requests below do.
  void ShowRewardedVideo(const std::string& placementName);
  void HideBanner();

  // --- requests: one per reward ------------------------------------------------------------
  // "value" asks for the start-value upgrade, "resell" for the resell-price upgrade; any other
  // name does nothing.
  void ShopButtonsRewardVideo(const std::string& rewardName);
  void SellMultiplierButton();
  void BattleCollectMultiplierButton();
  void CharacterSelectRewardVideo();
  void CharacterLevelUnlockRewardVideo();
  void ClaimPackNewCharacterRewardVideo();
  void UnlockExtraBattleCardRewardVideo();
  void OpenSecondPackRewardVideo();
  void GetKeysRewardVideo();
  void UnlockHandSkinRewardVideo();
  void UnlockCardBackSkinRewardVideo();
  // Also stops the runner while the video plays.
  void UpgradeGateRewardVideo();
  void StartRvStreamRewardVideo();
  void TournamentReviveRv();
  void CardUpgradeRv();

  // The placement name a reward's request shows its video with; empty for None and FromButton.
  static std::string_view PlacementOf(RewardVideoType type);

  // The reward that the next reward-earned notice pays.
  RewardVideoType currentRv() const { return _currentRv; }
  // Set from the moment a rewarded video is on screen until it closes, with or without a reward:
  // requests made meanwhile do nothing.
  bool rvCurrentlyPlaying() const { return _rvCurrentlyPlaying; }
  // The placement of the interstitial whose completion action is pending.
  const std::string& interstitialPlacement() const { return _interstitialPlacement; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Request(RewardVideoType type);
  void Grant(RewardVideoType type, bool throughVideo) const;
  void SetTimeSinceLastVideoAdToZero() const;
  void OnBannerAdLoadedEvent();
  void OnInterstitialClosed();
  void OnInterstitialFailed(engine::AdFormat format, const std::string& placement);
  void OnRewardVideoRewarded();
  void Subscribe();
  void Unsubscribe();

  RewardVideoType _currentRv = RewardVideoType::None;
  bool _rvCurrentlyPlaying = false;
  std::string _interstitialPlacement;
  std::function<void()> _interstitialCallback;

  engine::Event<>::Id _bannerListener = 0;
  engine::Event<const std::string&>::Id _closedListener = 0;
  engine::Event<engine::AdFormat, const std::string&>::Id _failedListener = 0;
  engine::Event<const std::string&>::Id _rewardListener = 0;
  engine::Event<const std::string&>::Id _rvShownListener = 0;
  engine::Event<const std::string&, bool>::Id _rvClosedListener = 0;
};

}  // namespace deckrunner
