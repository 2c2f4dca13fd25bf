/*
 * Checks SimulatedAdNetwork, which loads, shows and closes pretend ads as time is passed to Tick.
 * A test builds the network from Settings, attaches a Notices object that writes notifications as
 * lines, then alternates requests with ticks and compares the lines taken. A show request raises
 * nothing itself; a following Tick announces the ad or reports that it failed. A rewarded ad loads
 * again by itself after it was shown, while an app-open ad must be asked for each time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/services/simulated_ad_network.h"

namespace {

using engine::AdFormat;
using engine::SimulatedAdNetwork;
using engine::SimulatedAdSettings;

// With autoFinish an ad runs to its end in the tick that shows it. Without it the ad stays up for
// the five seconds set here, unless it is finished or closed by a call. A latency of 0 lets a load
// end in the tick that starts it.
SimulatedAdSettings Settings(double latency, double fill = 1.0, bool autoFinish = true) {
  SimulatedAdSettings settings;
  settings.loadLatencySeconds = latency;
  settings.fillRate = fill;
  settings.autoFinish = autoFinish;
  settings.adDurationSeconds = 5;
  return settings;
}

// Writes every notification of the network as a line, in order.
class Notices {
 public:
  // The listeners capture this object, so it must live and stay at one address for as long as the
  // network is used.
  explicit Notices(SimulatedAdNetwork& ads) {
    ads.initialized.Add([this] { Note("initialized"); });
    ads.bannerLoaded.Add([this] { Note("banner loaded"); });
    ads.interstitialShown.Add([this](const std::string& p) { Note("interstitial shown " + p); });
    ads.interstitialClosed.Add([this](const std::string& p) { Note("interstitial closed " + p); });
    ads.rewardedShown.Add([this](const std::string& p) { Note("rewarded shown " + p); });
    ads.rewardedEarned.Add([this](const std::string& p) { Note("rewarded earned " + p); });
    ads.rewardedClosed.Add([this](const std::string& p, bool rewarded) {
      Note("rewarded closed " + p + (rewarded ? " with reward" : " without reward"));
    });
    ads.appOpenLoaded.Add([this] { Note("app-open loaded"); });
    ads.appOpenFailed.Add([this] { Note("app-open failed"); });
    ads.appOpenShown.Add([this] { Note("app-open shown"); });
    ads.appOpenClosed.Add([this] { Note("app-open closed"); });
    ads.adFailedToShow.Add([this](AdFormat format, const std::string& p) {
      Note(std::string(engine::AdFormatName(format)) + " failed to show " + p);
    });
  }
  // Hands over the lines and leaves the list empty, so a check sees just what was raised since the
  // previous one.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  void Note(std::string line) { lines_.push_back(std::move(line)); }
  std::vector<std::string> lines_;
};

using Lines = std::vector<std::string>;

TEST(SimulatedAds, FullScreenAdsAreReadyAfterTheLoadLatency) {
  SimulatedAdNetwork ads(Settings(1.0));
  Notices notices(ads);
  EXPECT_FALSE(ads.IsInitialized());
  // The first tick initializes the network, but only half of the one second of latency has passed,
  // so neither variant of either format is ready.
  ads.Tick(0.5);
  EXPECT_TRUE(ads.IsInitialized());
  for (bool highValue : {false, true}) {
    EXPECT_FALSE(ads.IsInterstitialReady(highValue));
    EXPECT_FALSE(ads.IsRewardedReady(highValue));
  }
  // The first tick's time counts towards the load: 0.5 + 0.5 reaches the latency of 1.0 exactly,
  // and that is enough.
  ads.Tick(0.5);
  for (bool highValue : {false, true}) {
    EXPECT_TRUE(ads.IsInterstitialReady(highValue));
    EXPECT_TRUE(ads.IsRewardedReady(highValue));
  }
  ads.Tick(1.0);
  EXPECT_EQ(notices.Take(), Lines{"initialized"}) << "raised once";
}

TEST(SimulatedAds, AutoFinishedRewardedVideoPaysOnTheNextTickAndReloads) {
  SimulatedAdNetwork ads(Settings(1.0));
  Notices notices(ads);
  ads.Tick(1.0);
  notices.Take();
  ads.ShowRewarded("Sell Multiplier Button", false);
  EXPECT_TRUE(notices.Take().empty()) << "nothing is raised inside the request";
  ads.Tick(0.016);
  EXPECT_EQ(notices.Take(), (Lines{"rewarded shown Sell Multiplier Button",
                                   "rewarded earned Sell Multiplier Button",
                                   "rewarded closed Sell Multiplier Button with reward"}));
  EXPECT_FALSE(ads.CurrentAd());
  EXPECT_FALSE(ads.IsRewardedReady(false)) << "the shown ad is reloading";
  EXPECT_TRUE(ads.IsRewardedReady(true)) << "the other variant is untouched";
  // 0.99 alone would fall short of the latency of 1.0. The 0.016 of the tick that showed the ad
  // counts towards the reload too, which makes 1.006.
  ads.Tick(0.99);
  EXPECT_TRUE(ads.IsRewardedReady(false));

  ads.ShowInterstitial("Interstitial", false);
  ads.Tick(0.016);
  EXPECT_EQ(notices.Take(),
            (Lines{"interstitial shown Interstitial", "interstitial closed Interstitial"}));
}

TEST(SimulatedAds, AManualAdPaysOnlyWhenWatchedToTheEnd) {
  SimulatedAdNetwork ads(Settings(0, 1.0, false));
  Notices notices(ads);
  // With no latency, a tick of zero seconds is enough to initialize the network and load the ads.
  ads.Tick(0);
  notices.Take();

  ads.ShowRewarded("Tournament Revive", false);
  EXPECT_FALSE(ads.CurrentAd()) << "not on screen before it is announced";
  ads.Tick(0.1);
  ASSERT_TRUE(ads.CurrentAd());
  EXPECT_EQ(ads.CurrentAd()->format, AdFormat::Rewarded);
  EXPECT_EQ(ads.CurrentAd()->placement, "Tournament Revive");
  // The tick that puts the ad up takes nothing off its five seconds; the 2.0 of the next one
  // leaves 3.0.
  EXPECT_DOUBLE_EQ(ads.CurrentAd()->remainingSeconds, 5.0);
  ads.Tick(2.0);
  EXPECT_DOUBLE_EQ(ads.CurrentAd()->remainingSeconds, 3.0);
  ads.CloseEarly();
  // Closing is reported inside CloseEarly, without waiting for a tick, and no earned line appears.
  // FinishCurrentAd below reports at once in the same way.
  EXPECT_EQ(notices.Take(), (Lines{"rewarded shown Tournament Revive",
                                   "rewarded closed Tournament Revive without reward"}));
  EXPECT_FALSE(ads.CurrentAd());

  ads.Tick(0);  // reloaded (no latency)
  ads.ShowRewarded("Coffer Keys", false);
  ads.Tick(0);
  ads.FinishCurrentAd(true);
  EXPECT_EQ(notices.Take(), (Lines{"rewarded shown Coffer Keys", "rewarded earned Coffer Keys",
                                   "rewarded closed Coffer Keys with reward"}));

  ads.Tick(0);
  ads.ShowRewarded("Locked Card Pick", false);
  ads.Tick(0);
  // 4.9 of the five seconds leave the ad on screen with 0.1 to go; the next 0.2 carries it past
  // the end, which pays the reward.
  ads.Tick(4.9);
  EXPECT_TRUE(ads.CurrentAd());
  ads.Tick(0.2);
  EXPECT_FALSE(ads.CurrentAd());
  EXPECT_EQ(notices.Take(),
            (Lines{"rewarded shown Locked Card Pick", "rewarded earned Locked Card Pick",
                   "rewarded closed Locked Card Pick with reward"}))
      << "an ad that runs its whole duration counts as watched";
}

TEST(SimulatedAds, RequestsThatCannotBeServedFailHarmlessly) {
  SimulatedAdNetwork ads(Settings(1.0, 1.0, false));
  Notices notices(ads);
  // Asked for before the first tick, when nothing is loaded. The refusal waits for that tick and
  // comes after the initialized notice.
  ads.ShowInterstitial("First Interstitial", false);
  EXPECT_TRUE(notices.Take().empty());
  ads.Tick(0.1);
  EXPECT_EQ(notices.Take(),
            (Lines{"initialized", "interstitial failed to show First Interstitial"}));

  ads.Tick(1.0);
  ads.ShowInterstitial("Interstitial", false);
  ads.ShowRewarded("Battle Winnings Multiplier Button", false);  // another ad is up
  ads.Tick(0.1);
  // The refusal comes before the shown line although the interstitial was asked for first, so the
  // order of notices is not the order of requests.
  EXPECT_EQ(notices.Take(), (Lines{"rewarded failed to show Battle Winnings Multiplier Button",
                                   "interstitial shown Interstitial"}));
  EXPECT_TRUE(ads.IsRewardedReady(false)) << "the refused video is still there";
}

TEST(SimulatedAds, AListenerMayShowTheNextAdWhenOneCloses) {
  SimulatedAdNetwork ads(Settings(0));
  Notices notices(ads);
  // This listener asks for an ad from inside a notification, so the network must be able to take a
  // request while it is still raising the closing of the last ad.
  ads.interstitialClosed.Add([&](const std::string&) {
    if (ads.IsRewardedReady(false)) ads.ShowRewarded("Start Rv Unlock Card", false);
  });
  ads.Tick(0);
  ads.ShowInterstitial("Interstitial", false);
  ads.Tick(0);
  ads.Tick(0);
  Lines lines = notices.Take();
  // Six lines: initialized, the interstitial shown and closed, then the video shown, earned and
  // closed.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines.back(), "rewarded closed Start Rv Unlock Card with reward");
}

TEST(SimulatedAds, FillRateDecidesEachLoadWithTheGamesGenerator) {
  {
    // With a fill of 0, fifty ticks without any latency must still bring no ad.
    SimulatedAdNetwork ads(Settings(0, 0.0));
    for (int i = 0; i < 50; ++i) ads.Tick(0.1);
    EXPECT_FALSE(ads.IsInterstitialReady(false));
    EXPECT_FALSE(ads.IsRewardedReady(true));
  }
  // Every tick retries a load that brought nothing, so the wait in ticks averages 1 / fill.
  auto ticksUntilReady = [](std::uint64_t seed) {
    // Seeding once before all trials makes the whole series of draws repeat, so equal seeds must
    // give equal waits.
    engine::Random::Seed(seed);
    std::vector<int> waits;
    for (int trial = 0; trial < 400; ++trial) {
      SimulatedAdNetwork ads(Settings(0, 0.25));
      // Starts at 1 because the loop's opening statement is already the first tick; each failed
      // check adds another.
      int ticks = 1;
      for (ads.Tick(0); !ads.IsInterstitialReady(false); ads.Tick(0)) ++ticks;
      waits.push_back(ticks);
    }
    return waits;
  };
  std::vector<int> waits = ticksUntilReady(42);
  double mean = 0;
  for (int w : waits) mean += w;
  mean /= static_cast<double>(waits.size());
  // The expected mean is 1 / 0.25 = 4 ticks; over 400 trials the bounds leave one tick on either
  // side.
  EXPECT_GT(mean, 3.0);
  EXPECT_LT(mean, 5.0);
  EXPECT_EQ(ticksUntilReady(42), waits) << "same seed, same ads";
}

TEST(SimulatedAds, AFullFillDrawsNothingFromTheGamesGenerator) {
  engine::Random::Seed(7);
  // Notes the first number after this seed, then seeds again. If the network drew even once during
  // its ticks, the last line would get a later number. A fill of 1 must therefore skip the draw,
  // not draw and accept any result.
  const std::uint32_t expected = engine::Random::NextU32();
  engine::Random::Seed(7);
  SimulatedAdNetwork ads(Settings(0));
  for (int i = 0; i < 10; ++i) {
    ads.Tick(0);
    // Alternates between the two variants, so that loads and reloads of both are covered.
    ads.ShowRewarded("Sell Multiplier Button", i % 2 == 0);
  }
  EXPECT_EQ(engine::Random::NextU32(), expected);
}

TEST(SimulatedAds, AppOpenAdsLoadOnRequestForTheirUnit) {
  SimulatedAdNetwork ads(Settings(0.5));
  Notices notices(ads);
  ads.Tick(2.0);
  EXPECT_FALSE(ads.IsAppOpenReady("a1b2c3d4e5f60718")) << "not loaded unasked";
  ads.LoadAppOpen("a1b2c3d4e5f60718");
  ads.Tick(0.5);
  EXPECT_TRUE(ads.IsAppOpenReady("a1b2c3d4e5f60718"));
  EXPECT_FALSE(ads.IsAppOpenReady("ffffffffffffffff"));
  // The request for a unit that was not loaded fails on its own and must not hold up the valid one
  // that follows.
  ads.ShowAppOpen("ffffffffffffffff");
  ads.ShowAppOpen("a1b2c3d4e5f60718");
  ads.Tick(0.1);
  EXPECT_EQ(notices.Take(),
            (Lines{"initialized", "app-open loaded", "app-open failed to show ffffffffffffffff",
                   "app-open shown", "app-open closed"}));
  // Ten times the latency: an ad that reloaded by itself would be ready by now.
  ads.Tick(5.0);
  EXPECT_FALSE(ads.IsAppOpenReady("a1b2c3d4e5f60718")) << "the game asks for the next one";

  // Settings can be replaced on a network in use. The load asked for next meets a fill of 0 and
  // ends in a failure notice once its 0.5 seconds are over.
  ads.SetSettings(Settings(0.5, 0.0));
  ads.LoadAppOpen("a1b2c3d4e5f60718");
  ads.Tick(0.5);
  EXPECT_EQ(notices.Take(), Lines{"app-open failed"});
}

TEST(SimulatedAds, TheBannerShowsOnceLoadedAndAskedFor) {
  SimulatedAdNetwork ads(Settings(1.0));
  Notices notices(ads);
  // Showing is asked for before loading. The network must remember the wish and put the banner up
  // when the load ends, after 0.5 + 0.5 seconds.
  ads.ShowBanner();
  ads.LoadBanner();
  ads.Tick(0.5);
  EXPECT_FALSE(ads.IsBannerShowing());
  ads.Tick(0.5);
  EXPECT_TRUE(ads.IsBannerShowing());
  // Hiding works at once, without a tick, and raises no notice.
  ads.HideBanner();
  EXPECT_FALSE(ads.IsBannerShowing());
  EXPECT_EQ(notices.Take(), (Lines{"initialized", "banner loaded"}));
}

TEST(SimulatedAds, SettingsComeFromAJsonObject) {
  using json = nlohmann::json;
  // The base is const, so With returns a changed copy, in which settings the JSON leaves out keep
  // the base's values.
  const SimulatedAdSettings base;
  std::string error;
  auto changed = base.With(json::parse(R"({"fillRate": 0.5, "autoFinish": false})"), &error);
  ASSERT_TRUE(changed) << error;
  EXPECT_EQ(changed->fillRate, 0.5);
  EXPECT_FALSE(changed->autoFinish);
  EXPECT_EQ(changed->loadLatencySeconds, base.loadLatencySeconds);

  // Each pair holds a JSON text and a part of the message it must cause. A value out of range, a
  // number or a boolean given as a string, an unknown key and a text that is no object are
  // refused, not corrected or ignored.
  const std::pair<const char*, const char*> wrong[] = {
      {R"({"fillRate": 1.5})", "fillRate"},
      {R"({"loadLatency": -1})", "loadLatency"},
      {R"({"adDuration": "5"})", "adDuration"},
      {R"({"autoFinish": "yes"})", "autoFinish"},
      {R"({"fill": 1})", "unknown ad setting \"fill\""},
      {R"([1])", "must be a JSON object"},
  };
  for (const auto& [text, reason] : wrong) {
    EXPECT_FALSE(base.With(json::parse(text), &error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

}  // namespace
