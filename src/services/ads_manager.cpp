/*
 * Turns the game's ad requests into calls on the ad service and the service's events back into
 * game actions. Awake claims the single instance, registers the listeners and fills the game
 * hooks; Start then loads the ads. An interstitial can carry one pending action, which its closing
 * or its failure to show releases. A rewarded offer goes through Request, which stores the pending
 * type, and OnRewardVideoRewarded later takes that type and passes it to Grant. The service's
 * listeners hold a plain pointer to this object, so OnDestroy must remove them.
 */
#include "services/ads_manager.h"

#include <array>
#include <utility>

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"
#include "platform/services/services.h"
#include "services/ads_manager_dump.h"
#include "services/reward_receivers.h"

namespace deckrunner {

engine::Ref<AdsManager> AdsManager::instance;

namespace {

// Takes the per-kind setting as a member pointer, so interstitials and rewarded videos share one
// test. Both the general hva_ads and the kind's own setting must be on; without a GameManager the
// answer is no.
bool HighValueSettings(bool GameManager::*kindSetting) {
  const GameManager* game = GameManager::instance.get();
  return game && game->hva_ads && game->*kindSetting;
}

std::string HighValuePlacement(const std::string& placementName) {
  return placementName + std::string(AdsManager::kHighValueSuffix);
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------

void AdsManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  // A later copy leaves before it registers anything. OnDestroy makes the same instance test, so
  // the copy's end does not tear down the hooks, listeners and dump entry of the first.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = *this;
  // The dump callback looks the instance up when it runs and gives an empty object if there is
  // none.
  engine::StateDump::Register(kAdsManagerDumpName, [] {
    return instance ? AdsManagerDumpPart(*instance) : nlohmann::json::object();
  });
  Subscribe();
  GameHooks& hooks = Hooks();
  // The hooks are plain functions that other code may hold, so they capture a Ref and test it
  // before each use.
  hooks.showInterstitial = [self = engine::Ref<AdsManager>(*this)](const std::string& placement) {
    if (self) self->ShowInterstitial(placement);
  };
  hooks.canShowInterstitial = [self = engine::Ref<AdsManager>(*this)] {
    return self && self->CanShowInterstitial();
  };
}

void AdsManager::Start() {
  if (instance.get() != this) return;
  engine::AdService& ads = engine::Services::Ads();
  if (AdsEnabled && isBannerAdOn) {
    // The listener goes in before the load starts, so a banner reported during LoadBanner itself
    // is not missed.
    _bannerListener = ads.bannerLoaded.Add([this] { OnBannerAdLoadedEvent(); });
    ads.LoadBanner();
  }
  // These loads do not depend on the switches, which are tested when an ad is about to be shown.
  // Turning a kind on later therefore finds its load already requested.
  ads.LoadInterstitial(true);
  ads.LoadRewarded(true);
}

void AdsManager::OnDestroy() {
  if (instance.get() != this) return;
  engine::StateDump::Unregister(kAdsManagerDumpName);
  Unsubscribe();
  GameHooks& hooks = Hooks();
  hooks.showInterstitial = nullptr;
  hooks.canShowInterstitial = nullptr;
}

// Each returned id is kept because Unsubscribe needs it to remove that listener. A listener added
// here needs its own id field and a matching Remove.
void AdsManager::Subscribe() {
  engine::AdService& ads = engine::Services::Ads();
  _closedListener =
      ads.interstitialClosed.Add([this](const std::string&) { OnInterstitialClosed(); });
  _failedListener =
      ads.adFailedToShow.Add([this](engine::AdFormat format, const std::string& placement) {
        OnInterstitialFailed(format, placement);
      });
  _rewardListener = ads.rewardedEarned.Add([this](const std::string&) { OnRewardVideoRewarded(); });
  _rvShownListener =
      ads.rewardedShown.Add([this](const std::string&) { _rvCurrentlyPlaying = true; });
  // Also after a video closed early, which pays nothing: otherwise every later offer would stay
  // blocked.
  _rvClosedListener =
      ads.rewardedClosed.Add([this](const std::string&, bool) { _rvCurrentlyPlaying = false; });
}

void AdsManager::Unsubscribe() {
  engine::AdService& ads = engine::Services::Ads();
  ads.bannerLoaded.Remove(_bannerListener);
  ads.interstitialClosed.Remove(_closedListener);
  ads.adFailedToShow.Remove(_failedListener);
  ads.rewardedEarned.Remove(_rewardListener);
  ads.rewardedShown.Remove(_rvShownListener);
  ads.rewardedClosed.Remove(_rvClosedListener);
}

// --- queries -------------------------------------------------------------------------------

bool AdsManager::CanShowInterstitial() const {
  if (!AdsEnabled || !isInterstitialAdOn) return false;
  const engine::AdService& ads = engine::Services::Ads();
  // A high-value ad that is not allowed or not ready is no refusal: the answer then depends on the
  // standard ad, in the same order that ShowInterstitial picks them.
  if (HighValueSettings(&GameManager::hva_interstitial) && ads.IsInterstitialReady(true))
    return true;
  return ads.IsInterstitialReady(false);
}

bool AdsManager::CanShowRewardedVideo() const {
  return AdsEnabled && isRewardAdOn && engine::Services::Ads().IsRewardedReady(false);
}

// --- banner and interstitials --------------------------------------------------------------

void AdsManager::OnBannerAdLoadedEvent() {
  // Tests the switches again, since they may have been turned off between the request in Start and
  // the end of the load.
  if (AdsEnabled && isBannerAdOn) engine::Services::Ads().ShowBanner();
}

void AdsManager::HideBanner() {
  engine::Services::Ads().HideBanner();
}

void AdsManager::ShowInterstitial(const std::string& placementName) {
  if (!AdsEnabled || !isInterstitialAdOn) return;
  engine::AdService& ads = engine::Services::Ads();
  if (HighValueSettings(&GameManager::hva_interstitial) && ads.IsInterstitialReady(true))
    ads.ShowInterstitial(HighValuePlacement(placementName), true);
  else
    ads.ShowInterstitial(placementName, false);
  // Restarts the timer without asking whether an ad really appeared, so a call with none ready
  // also begins a new interval.
  SetTimeSinceLastVideoAdToZero();
}

void AdsManager::ShowInterstitial(const std::string& placementName,
                                  std::function<void()> onClosed) {
  // With interstitials off, or another one with its own action on screen, this one cannot show:
  // its caller goes on at once and the pending action stays with the ad that is showing.
  if (!AdsEnabled || !isInterstitialAdOn || _interstitialCallback) {
    if (onClosed) onClosed();
    return;
  }
  // Makes the same choice as the overload called below, so the stored placement equals the one
  // handed to the service. With a high-value ad, "Level End" is stored as "Level End - High Value
  // Ad". If the two tests drifted apart, OnInterstitialFailed would not recognise the ad and the
  // pending action would stay stuck.
  const bool highValue = HighValueSettings(&GameManager::hva_interstitial) &&
                         engine::Services::Ads().IsInterstitialReady(true);
  _interstitialPlacement = highValue ? HighValuePlacement(placementName) : placementName;
  // Stored before the show call, so that a close or failure reported from inside that call already
  // finds the action. An empty onClosed leaves nothing pending and does not block the next
  // request.
  _interstitialCallback = std::move(onClosed);
  ShowInterstitial(placementName);
}

void AdsManager::OnInterstitialClosed() {
  _interstitialPlacement.clear();
  // The member is emptied before the action runs. The action may then request another interstitial
  // with its own follow-up, which would otherwise be refused as long as this one counted as
  // pending. An ad shown without an action does nothing here.
  if (auto callback = std::exchange(_interstitialCallback, nullptr)) callback();
}

// A failure counts as a close, so the waiting game goes on. Failures of other formats or other
// placements are ignored, which keeps the action with the ad it belongs to.
void AdsManager::OnInterstitialFailed(engine::AdFormat format, const std::string& placement) {
  if (format != engine::AdFormat::Interstitial || placement != _interstitialPlacement) return;
  OnInterstitialClosed();
}

void AdsManager::SetTimeSinceLastVideoAdToZero() const {
  if (GameManager* game = GameManager::instance.get()) game->timeSinceLastVideoAd = 0;
}

// --- rewarded videos -----------------------------------------------------------------------

void AdsManager::ShowRewardedVideo(const std::string& placementName) {
  engine::AdService& ads = engine::Services::Ads();
  if (HighValueSettings(&GameManager::hva_rewards) && ads.IsRewardedReady(true)) {
    ads.ShowRewarded(HighValuePlacement(placementName), true);
    return;
  }
  ads.ShowRewarded(placementName, false);
}

std::string_view AdsManager::PlacementOf(RewardVideoType type) {
  // Indexed by the enum's numeric value, so the rows must stay in the order of RewardVideoType. A
  // type added in the middle needs its row at the same position; a missing row at the end would
  // compile and read as an empty name.
  static constexpr std::array<std::string_view, kRewardVideoTypeCount> kPlacements = {
      "",
      "",
      "Start Value Upgrade Button",
      "Resell Price Upgrade Button",
      "Sell Multiplier Button",
      "Battle Winnings Multiplier Button",
      "Locked Card Pick",
      "Unlocked Card Level",
      "Card Claim From Pack",
      "Unlock Extra Battle Card",
      "Open Second Pack",
      "Get Coffer Keys",
      "Unlock Hand Skin",
      "Unlock Card Back Skin",
      "Door Upgrade",
      "Start Rv Card Unlock Reward",
      "Tournament Revive Rv",
      "Card Upgrade Rv",
  };
  // The cast to an unsigned type turns a negative value into a huge index, so one upper-bound test
  // catches bad values on both sides and returns an empty name.
  const auto index = static_cast<std::size_t>(type);
  return index < kPlacements.size() ? kPlacements[index] : "";
}

void AdsManager::Request(RewardVideoType type) {
  if (_rvCurrentlyPlaying) return;
  if (AdsEnabled && isRewardAdOn) {
    // Stored before the video is requested, so a reward reported during the call finds its type.
    // Until a video is on screen, a second request passes the test above and replaces the pending
    // type.
    _currentRv = type;
    ShowRewardedVideo(std::string(PlacementOf(type)));
    if (type == RewardVideoType::UpgradeGate) AdRewardReceivers().SetRunnerSpeed(0);
    return;
  }
  // With rewarded ads off there is no service event to wait for, so the grant runs inside the
  // request and the runner's speed is left alone.
  Grant(type, false);
}

void AdsManager::Grant(RewardVideoType type, bool throughVideo) const {
  // Neither type has a reward to hand out. This also covers an earned notice that arrives with
  // nothing pending, because the pending type is then None.
  if (type == RewardVideoType::None || type == RewardVideoType::FromButton) return;
  RewardGrant grant;
  grant.type = type;
  grant.throughVideo = throughVideo;
  // The numbers are read when the reward is paid, not when it was requested. Whoever sets them
  // must leave them unchanged while the video plays. They are copied for every type, and the type
  // tells which one matters.
  grant.handSkinNumber = handSkinNumber;
  grant.cardBackSkinNumber = cardBackSkinNumber;
  grant.upgradeGateLinearLevel = upgradeGateLinearLevel;
  AdRewardReceivers().Grant(grant);
  // Runs after the receiver's grant, so this speed replaces one the receiver may have set.
  if (type == RewardVideoType::UpgradeGate && throughVideo)
    AdRewardReceivers().SetRunnerSpeed(kRunnerSpeedAfterUpgradeGate);
}

// Pays the pending type once: the exchange leaves None behind, so a second notice for the same
// video would restart the timer but grant nothing. For a SellMultiplier request, paid is
// SellMultiplier and Grant passes it on with throughVideo true.
void AdsManager::OnRewardVideoRewarded() {
  // The state is settled before the reward runs, so that a receiver may ask for the next video.
  const RewardVideoType paid = std::exchange(_currentRv, RewardVideoType::None);
  _rvCurrentlyPlaying = false;
  SetTimeSinceLastVideoAdToZero();
  Grant(paid, true);
}

void AdsManager::ShopButtonsRewardVideo(const std::string& rewardName) {
  if (rewardName == "value")
    Request(RewardVideoType::ShopButtonValue);
  else if (rewardName == "resell")
    Request(RewardVideoType::ShopButtonResell);
}

void AdsManager::SellMultiplierButton() {
  Request(RewardVideoType::SellMultiplier);
}

void AdsManager::BattleCollectMultiplierButton() {
  Request(RewardVideoType::BattleCollect);
}

void AdsManager::CharacterSelectRewardVideo() {
  Request(RewardVideoType::CharacterSelect);
}

void AdsManager::CharacterLevelUnlockRewardVideo() {
  Request(RewardVideoType::UnlockCardLevel);
}

void AdsManager::ClaimPackNewCharacterRewardVideo() {
  Request(RewardVideoType::ClaimPackNewCharacter);
}

void AdsManager::UnlockExtraBattleCardRewardVideo() {
  Request(RewardVideoType::UnlockExtraBattleCard);
}

void AdsManager::OpenSecondPackRewardVideo() {
  Request(RewardVideoType::OpenSecondPack);
}

void AdsManager::GetKeysRewardVideo() {
  Request(RewardVideoType::GetCofferKeys);
}

void AdsManager::UnlockHandSkinRewardVideo() {
  Request(RewardVideoType::UnlockHandSkin);
}

void AdsManager::UnlockCardBackSkinRewardVideo() {
  Request(RewardVideoType::UnlockCardBackSkin);
}

void AdsManager::UpgradeGateRewardVideo() {
  Request(RewardVideoType::UpgradeGate);
}

void AdsManager::StartRvStreamRewardVideo() {
  Request(RewardVideoType::StartRvStream);
}

void AdsManager::TournamentReviveRv() {
  Request(RewardVideoType::TournamentRevive);
}

void AdsManager::CardUpgradeRv() {
  Request(RewardVideoType::CardUpgrade);
}

}  // namespace deckrunner
