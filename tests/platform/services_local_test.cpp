#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/services/haptics.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_services.h"
#include "platform/services/network.h"
#include "platform/services/privacy.h"
#include "platform/services/review.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_network.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "storage_test_support.h"

namespace {

using engine::HapticPattern;
using engine::NetworkReachability;
using engine::ReviewError;
using engine::Services;
using storage_test::LogCapture;
using storage_test::TempFolder;

TEST(Haptics, PlaysAreCountedOnlyWhileEnabled) {
  engine::LocalHaptics haptics;
  haptics.Play(HapticPattern::MediumImpact);
  haptics.Play(HapticPattern::MediumImpact);
  haptics.Play(HapticPattern::Success);
  haptics.SetEnabled(false);
  EXPECT_FALSE(haptics.IsEnabled());
  // Played while disabled, this changes no counter and not the last pattern either: the total
  // stays at 2 + 1 = 3 and lastPlayed remains Success.
  haptics.Play(HapticPattern::HeavyImpact);
  EXPECT_EQ(haptics.PlayCount(HapticPattern::MediumImpact), 2);
  EXPECT_EQ(haptics.PlayCount(HapticPattern::HeavyImpact), 0);
  EXPECT_EQ(haptics.TotalPlays(), 3);
  EXPECT_EQ(haptics.lastPlayed(), HapticPattern::Success);
}

TEST(Privacy, ShowingTheSettingsIsAnnouncedAndCounted) {
  engine::LocalPrivacy privacy(true);
  int shown = 0;
  privacy.settingsShown.Add([&] { ++shown; });
  EXPECT_TRUE(privacy.IsGdprRegion());
  privacy.ShowPrivacySettings();
  // Changing the region is a setting and must not count as showing the dialog, so both counters
  // below stay at 1.
  privacy.SetGdprRegion(false);
  EXPECT_FALSE(privacy.IsGdprRegion());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(privacy.timesShown(), 1);
}

TEST(Network, ReachabilityIsASettingWithReadableNames) {
  engine::LocalNetwork network;
  EXPECT_EQ(network.Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  network.SetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(network.Reachability(), NetworkReachability::NotReachable);
  // Each name has to parse back to its own value, which also proves that no two values share a
  // name.
  for (auto value :
       {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
        NetworkReachability::ReachableViaLocalAreaNetwork})
    EXPECT_EQ(engine::ParseNetworkReachability(engine::NetworkReachabilityName(value)), value);
  // Names match by exact case; a near miss gives an empty result instead of a default value.
  EXPECT_FALSE(engine::ParseNetworkReachability("notreachable"));
}

// Collects the answers in the order they arrive, each as the step and its numeric error, so that
// one comparison covers both order and outcome.
struct ReviewRun {
  std::vector<std::string> steps;
};

// Request, then launch with the answer, the way the rating prompt does.
void RequestAndLaunch(engine::LocalReview& review, ReviewRun& run) {
  // Both callbacks keep references and run from a later Tick, so review and run must outlive the
  // last answer. The launch is requested from inside the first answer, so LocalReview has to
  // accept new work while it is delivering.
  review.RequestReviewFlow([&](ReviewError error, engine::ReviewInfo info) {
    run.steps.push_back("request " + std::to_string(static_cast<int>(error)));
    if (error != ReviewError::None) return;
    review.LaunchReviewFlow(info, [&](ReviewError launchError) {
      run.steps.push_back("launch " + std::to_string(static_cast<int>(launchError)));
    });
  });
}

TEST(Review, EachStepAnswersOnALaterTick) {
  struct Case {
    bool requestsFail, launchesFail;
    std::vector<std::string> steps;
    int shown;
  };
  // A failed request gives error 1 and ends the run, because the callback returns before
  // launching. A failed launch gives 2 after a good request. Only the first row may raise
  // reviewShown and count as shown.
  const Case cases[] = {
      {false, false, {"request 0", "launch 0"}, 1},
      {true, false, {"request 1"}, 0},
      {false, true, {"request 0", "launch 2"}, 0},
  };
  for (const Case& c : cases) {
    engine::LocalReview review;
    review.SetRequestsFail(c.requestsFail);
    review.SetLaunchesFail(c.launchesFail);
    int shown = 0;
    review.reviewShown.Add([&] { ++shown; });
    ReviewRun run;
    RequestAndLaunch(review, run);
    EXPECT_TRUE(run.steps.empty()) << "no answer inside the call";
    // Two ticks are needed, since the launch is not requested until the first one delivers the
    // request's answer. No time has to pass for either step.
    review.Tick(0);
    review.Tick(0);
    EXPECT_EQ(run.steps, c.steps);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(review.timesShown(), c.shown);
  }
}

TEST(Review, InformationServesOneLaunchOnly) {
  engine::LocalReview review;
  engine::ReviewInfo info;
  review.RequestReviewFlow([&](ReviewError, engine::ReviewInfo i) { info = i; });
  review.Tick(0);
  std::vector<ReviewError> results;
  review.LaunchReviewFlow(info, [&](ReviewError e) { results.push_back(e); });
  // The information is used up by the launch above even though no tick has answered that one yet.
  // The third launch passes information that no request handed out and gets the same error.
  review.LaunchReviewFlow(info, [&](ReviewError e) { results.push_back(e); });
  review.LaunchReviewFlow(engine::ReviewInfo{}, [&](ReviewError e) { results.push_back(e); });
  review.Tick(0);
  EXPECT_EQ(results, (std::vector<ReviewError>{ReviewError::None, ReviewError::UnknownRequest,
                                               ReviewError::UnknownRequest}));
  EXPECT_EQ(review.timesShown(), 1);
}

TEST(ServicesRegistry, InstallsReplaceAndResetRestoresFreshLocalServices) {
  // The registry outlives each test, so this clears whatever an earlier test in the same process
  // installed.
  Services::Reset();
  // The registry takes ownership, so this reference is good only until the Reset below puts
  // another service in its place.
  auto& haptics = Services::InstallHaptics(std::make_unique<engine::LocalHaptics>());
  EXPECT_EQ(&Services::Haptics(), &haptics);
  Services::Haptics().Play(HapticPattern::Selection);
  EXPECT_EQ(haptics.TotalPlays(), 1);

  Services::Reset();
  auto* fresh = dynamic_cast<engine::LocalHaptics*>(&Services::Haptics());
  ASSERT_NE(fresh, nullptr);
  // Zero plays show that this is a new object and not the one that counted the Selection play.
  EXPECT_EQ(fresh->TotalPlays(), 0);
  EXPECT_NE(dynamic_cast<engine::SimulatedAdNetwork*>(&Services::Ads()), nullptr);
  EXPECT_NE(dynamic_cast<engine::LocalAnalytics*>(&Services::Analytics()), nullptr);
  EXPECT_FALSE(Services::RemoteVariables().IsInitialized());
}

class LocalServicesSetup : public ::testing::Test {
 protected:
  // Runs before the temp member is destroyed, so preferences and services let go of their files
  // while the folder still exists. Clearing the data folder keeps the next test from inheriting a
  // deleted path.
  void TearDown() override {
    engine::PlayerPrefs::Close();
    Services::Reset();
    engine::DataFolder::Set({});
  }
  TempFolder temp;
};

TEST_F(LocalServicesSetup, WiresTheDataFolderTheRemoteConfigAndTheFrameModules) {
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the services start. No config path is passed below, so the file has to be found by its
  // name in the data folder.
  std::ofstream(temp / "remote_config.json") << R"({
    "I_INT_LEVEL_START": 3,
    "simulation": {"ads": {"loadLatency": 0, "autoFinish": false}, "gdprRegion": true,
                   "reachability": "NotReachable", "remoteDelay": 0}
  })";
  engine::World world;
  engine::StartLocalServices(world, {temp.path(), std::nullopt, true});
  EXPECT_EQ(engine::DataFolder::Get(), temp.path());
  // With remoteDelay and loadLatency both 0, a single frame has to be enough for the variables to
  // arrive and an interstitial to be ready.
  world.Step(0.016f);

  EXPECT_TRUE(Services::RemoteVariables().IsInitialized());
  EXPECT_EQ(Services::RemoteVariables().GetInt("I_INT_LEVEL_START", 4), 3);
  EXPECT_TRUE(Services::Ads().IsInterstitialReady(false));
  auto& ads = dynamic_cast<engine::SimulatedAdNetwork&>(Services::Ads());
  EXPECT_FALSE(ads.settings().autoFinish) << "the file overrides the headless default";
  EXPECT_TRUE(Services::Privacy().IsGdprRegion());
  EXPECT_EQ(Services::Network().Reachability(), NetworkReachability::NotReachable);

  Services::Analytics().DesignEvent("GameLaunched", 0.0f);
  EXPECT_TRUE(std::filesystem::exists(temp / "analytics.jsonl"));
  engine::PlayerPrefs::SetInt("Use_GDPR", 1);
  world.Step(0.016f);
  // A second store opened on prefs.json shows that the value reached the disk and is not just held
  // in memory by PlayerPrefs.
  EXPECT_EQ(engine::PreferencesStore(temp / "prefs.json").GetInt("Use_GDPR"), 1);
}

TEST_F(LocalServicesSetup, AWrongSimulationEntryIsLoggedAndKeepsItsDefault) {
  const auto file = temp / "mine.json";
  // Three separate mistakes: a rate above its range, a name that is no reachability, and an
  // unknown key. Each must give one log entry, three in all, without stopping the rest of the
  // setup.
  std::ofstream(file) << R"({"simulation": {"ads": {"fillRate": 2}, "reachability": "wifi",
                                             "colour": 1}})";
  LogCapture log;
  engine::World world;
  engine::StartLocalServices(world, {temp.path(), file, true});
  auto& ads = dynamic_cast<engine::SimulatedAdNetwork&>(Services::Ads());
  EXPECT_EQ(ads.settings().fillRate, 1.0);
  EXPECT_TRUE(ads.settings().autoFinish) << "headless default";
  EXPECT_EQ(Services::Network().Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(log.entries().size(), 3u) << log.All();
  EXPECT_NE(log.All().find("mine.json"), std::string::npos);
}

}  // namespace
