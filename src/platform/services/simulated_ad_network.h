#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads.h"
#include "platform/services/simulated_ad_settings.h"

namespace engine {

// A full-screen ad on screen.
struct ShowingAd {
  AdFormat format = AdFormat::Interstitial;
  bool highValue = false;
  std::string placement;
  double durationSeconds = 0;
  double remainingSeconds = 0;
};

// An ad network on this machine. It starts on its first tick and then loads one interstitial and
// one rewarded video of each variant; every load takes the load latency and brings an ad with
// the fill rate's chance (a load that brings none is tried again). A shown ad is reloaded the same
// way, except app-open ads, which the game loads itself. A full-screen ad is announced on the tick
// after the show request, and then either finishes at once (autoFinish) or stays up, for the
// window's overlay to draw, until it is finished or closed or its duration passes.
class SimulatedAdNetwork : public AdService {
 public:
  explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});

  const SimulatedAdSettings& settings() const { return settings_; }
  // Applies to the loads and ads that follow; loads under way keep their time.
  void SetSettings(const SimulatedAdSettings& settings) { settings_ = settings; }

  // The full-screen ad on screen, once announced.
  std::optional<ShowingAd> CurrentAd() const;
  // Ends the ad on screen; a rewarded video pays only when watched to its end.
  void FinishCurrentAd(bool watchedToEnd);
  // The player closed the ad before its end: no reward.
  void CloseEarly() { FinishCurrentAd(false); }

  bool IsInitialized() const override { return initialized_; }
  void LoadBanner() override;
  void ShowBanner() override { bannerWanted_ = true; }
  void HideBanner() override { bannerWanted_ = false; }
  bool IsBannerShowing() const override;
  void LoadInterstitial(bool highValue) override;
  void LoadRewarded(bool highValue) override;
  bool IsInterstitialReady(bool highValue) const override;
  bool IsRewardedReady(bool highValue) const override;
  void ShowInterstitial(std::string_view placement, bool highValue) override;
  void ShowRewarded(std::string_view placement, bool highValue) override;
  void LoadAppOpen(std::string_view adUnit) override;
  bool IsAppOpenReady(std::string_view adUnit) const override;
  void ShowAppOpen(std::string_view adUnit) override;
  void Tick(double unscaledSeconds) override;

 private:
  enum class Slot {
    Banner,
    Interstitial,
    HighValueInterstitial,
    Rewarded,
    HighValueRewarded,
    AppOpen
  };
  enum class SlotState { Empty, Loading, Ready };
  struct SlotInfo {
    SlotState state = SlotState::Empty;
    double remaining = 0;
    std::string adUnit;
  };
  static constexpr std::size_t kSlots = 6;

  SlotInfo& At(Slot slot) { return slots_[static_cast<std::size_t>(slot)]; }
  const SlotInfo& At(Slot slot) const { return slots_[static_cast<std::size_t>(slot)]; }
  bool Ready(Slot slot) const { return At(slot).state == SlotState::Ready; }
  void LoadIfIdle(Slot slot);
  void StartLoad(Slot slot);
  void CompleteLoad(Slot slot);
  bool Fills() const;
  void Show(Slot slot, AdFormat format, bool highValue, std::string_view placement);
  void Announce();

  SimulatedAdSettings settings_;
  std::array<SlotInfo, kSlots> slots_;
  std::optional<ShowingAd> current_;
  bool currentAnnounced_ = false;
  bool initialized_ = false;
  bool bannerWanted_ = false;
  // Notices of refused show requests, raised on the next tick.
  std::vector<std::function<void()>> refusals_;
};

}  // namespace engine
