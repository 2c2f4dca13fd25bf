#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_network.h"
#include "services/ads_manager.h"
#include "services/ads_template.h"
#include "services/reward_receivers.h"

namespace deckrunner::testing {

// What the ad network put on screen, in order: "rewarded Door Upgrade", "interstitial
// Interstitial - High Value Ad (high value)", "rewarded X refused"...
class ShownAds {
 public:
  explicit ShownAds(engine::AdService& ads) {
    ads.interstitialShown.Add(
        [this](const std::string& p) { lines_.push_back("interstitial " + p); });
    ads.rewardedShown.Add([this](const std::string& p) { lines_.push_back("rewarded " + p); });
    ads.appOpenShown.Add([this] { lines_.push_back("app-open"); });
    ads.adFailedToShow.Add([this](engine::AdFormat format, const std::string& p) {
      lines_.push_back(std::string(engine::AdFormatName(format)) + " " + p + " refused");
    });
  }
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
};

// One reward paid out to a receiver.
struct Paid {
  RewardVideoType type;
  bool throughVideo;
  int number;  // the skin or card level the grant carries for its type, else 0
  bool operator==(const Paid&) const = default;
};

inline void PrintTo(const Paid& paid, std::ostream* os) {
  *os << RewardVideoTypeName(paid.type) << (paid.throughVideo ? " by video" : " at once") << " #"
      << paid.number;
}

// A game state, an ads manager over a simulated network whose ads are all ready after the first
// frame, and a receiver for every reward that writes down what it was paid.
class AdsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    AdRewardReceivers().Clear();
    engine::SimulatedAdSettings settings;
    settings.loadLatencySeconds = 0;
    network_ =
        &engine::Services::InstallAds(std::make_unique<engine::SimulatedAdNetwork>(settings));
    shown_ = std::make_unique<ShownAds>(*network_);
    world().Module<engine::ServicesClock>();
  }

  void TearDown() override {
    AdRewardReceivers().Clear();
    CoreTest::TearDown();
  }

  // Everything in place and every ad loaded; `configure` sets the manager up before its first
  // frame.
  AdsManager& Launch(const std::function<void(AdsManager&)>& configure = {}) {
    StartGame();
    AdsManager& ads = SpawnAdsManager(world());
    if (configure) configure(ads);
    for (int type = 2; type < kRewardVideoTypeCount; ++type)
      AdRewardReceivers().Register(
          static_cast<RewardVideoType>(type),
          [this](const RewardGrant& grant) { paid_.push_back(Of(grant)); });
    AdRewardReceivers().RegisterRunnerSpeed([this](float speed) { speeds_.push_back(speed); });
    Step();
    shown_->Take();
    return ads;
  }

  // Later loads take `seconds` and ads stay on screen until closed or finished.
  void SetLatency(double seconds) {
    Change([seconds](auto& s) { s.loadLatencySeconds = seconds; });
  }
  void KeepAdsOnScreen() {
    Change([](auto& s) { s.autoFinish = false; });
  }
  void Change(const std::function<void(engine::SimulatedAdSettings&)>& change) {
    engine::SimulatedAdSettings settings = network_->settings();
    change(settings);
    network_->SetSettings(settings);
  }

  // Uses up the ready interstitial and rewarded video of one variant; with a long latency set
  // first, none of them is ready again for a long time.
  void UseUp(bool highValue) {
    network_->ShowInterstitial("used", highValue);
    Step();
    network_->ShowRewarded("used", highValue);
    Step();
    shown_->Take();
    paid_.clear();
  }

  std::vector<std::string> TakeShown() { return shown_->Take(); }
  std::vector<Paid> TakePaid() { return std::exchange(paid_, {}); }
  std::vector<float> TakeSpeeds() { return std::exchange(speeds_, {}); }
  GameManager& game() { return *GameManager::instance; }
  engine::SimulatedAdNetwork& network() { return *network_; }

 private:
  static Paid Of(const RewardGrant& grant) {
    int number = 0;
    if (grant.type == RewardVideoType::UnlockHandSkin) number = grant.handSkinNumber;
    if (grant.type == RewardVideoType::UnlockCardBackSkin) number = grant.cardBackSkinNumber;
    if (grant.type == RewardVideoType::UpgradeGate) number = grant.upgradeGateLinearLevel;
    return {grant.type, grant.throughVideo, number};
  }

  engine::SimulatedAdNetwork* network_ = nullptr;
  std::unique_ptr<ShownAds> shown_;
  std::vector<Paid> paid_;
  std::vector<float> speeds_;
};

}  // namespace deckrunner::testing
