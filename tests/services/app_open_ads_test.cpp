/*
 * Runs the loading scene with its app-open ads against a simulated ad network and checks when an
 * ad loads, holds up the loading screen and shows. A test installs the remote settings first, then
 * spawns the ads manager if needed and the loading screen, and steps frames until the runner scene
 * is active or a time has passed. Results are read from the ads the network showed and from the
 * design events. Since ads take a second to load, the waits are chosen to fall clearly before or
 * after that moment.
 */
#include "services/app_open_ads.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "core/loading_screen_template.h"
#include "core/scene_loader.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_remote_variables.h"

namespace deckrunner::testing {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kRunner = "Runner Scene";
constexpr const char* kRunnerOldUi = "Runner Scene Old Ui";

// The loading scene with its app-open ads, over remote settings that are there from the first
// frame and app-open ads that take a second to load.
class AppOpenAdsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    for (const char* name : {"Runner Scene", "Runner Scene Old Ui"})
      world().RegisterScene(name, [](engine::World& w) { w.CreateObject("Scene Root"); });
    SetLatency(1.0);
  }

  void Remote(json values) {
    engine::Services::InstallRemoteVariables(
        std::make_unique<engine::LocalRemoteVariables>(std::move(values), 0));
  }
  static json EveryTime(int cooldown) {
    return {{"B_APP_OPEN_ADS_ENABLED", true},
            {"B_APP_OPEN_ADS_EVERYTIME_ENABLED", true},
            {"I_APP_OPEN_ADS_COOLDOWN", cooldown}};
  }

  // The loader is handed to the ads component, which lets the loading screen and the first ad be
  // coordinated.
  AppOpenAds& OpenLoadingScreen() {
    engine::World::SpawnScope scope(world());
    SceneLoader& loader = SpawnLoadingScreen(world());
    loader.sceneNameToLoadNewUi = "Runner Scene";
    loader.sceneNameToLoadOldUi = "Runner Scene Old Ui";
    return SpawnAppOpenAds(world(), &loader);
  }

  // Runs frames until `done` holds or `limit` seconds have passed; the seconds it took.
  double RunUntil(const std::function<bool()>& done, double limit) {
    // The condition is checked before each frame, so the result is 0 if it already holds. A wait
    // can run over its limit by up to one frame, which is why the tests compare with ranges.
    const double start = world().time().realtimeSinceStartup;
    while (!done() && world().time().realtimeSinceStartup - start < limit) world().Step(kFrame);
    return world().time().realtimeSinceStartup - start;
  }
  void Run(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  double RunUntilRunnerScene() {
    // Ten seconds is well above the loading screen's time-out of about six, so a scene that never
    // comes fails the upper bound instead of hanging the test.
    return RunUntil(
        [this] {
          const std::string& scene = world().activeSceneName();
          return scene == kRunner || scene == kRunnerOldUi;
        },
        10);
  }

  // The player leaves the game and comes back.
  void LeaveAndComeBack() {
    // A frame runs between leaving and returning, so the two changes do not fall into the same
    // frame.
    world().SetApplicationPaused(true);
    Step();
    world().SetApplicationPaused(false);
  }

  Lines DesignEvents() {
    Lines names;
    auto& analytics = dynamic_cast<engine::LocalAnalytics&>(engine::Services::Analytics());
    // Unlike Take in the analytics fixture, this reads the whole log on each call, so expected
    // lists include the earlier events.
    for (const auto& event : analytics.events())
      if (event.kind == "design") names.push_back(event.name);
    return names;
  }
};

// The ranges separate three outcomes: no wait when no ad can come, about one second when the ad
// loads, and about six when the request is never filled.
TEST_F(AppOpenAdsTest, LoadingScreenWaitsForTheFirstAdOnlyWhileOneCanCome) {
  struct Case {
    const char* what;
    json remote;
    double fillRate;
    double earliest, latest;
  };
  const Case cases[] = {
      {"first ad after a second", {{"B_APP_OPEN_ADS_ENABLED", true}}, 1, 0.9, 1.5},
      {"app-open ads off", {{"B_APP_OPEN_ADS_ENABLED", false}}, 1, 0, 0.5},
      {"broken ad unit",
       {{"B_APP_OPEN_ADS_ENABLED", true}, {"S_APP_OPEN_AD_ID_ANDROID", "ca-app-pub/123"}},
       1,
       0,
       0.5},
      {"no ad comes: the time-out", {{"B_APP_OPEN_ADS_ENABLED", true}}, 0, 5.9, 6.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Remote(c.remote);
    // The fill rate is set before the loading screen opens, so it already applies to the first ad
    // request.
    Change([&c](auto& s) { s.fillRate = c.fillRate; });
    OpenLoadingScreen();
    const double seconds = RunUntilRunnerScene();
    EXPECT_GE(seconds, c.earliest);
    EXPECT_LE(seconds, c.latest);
    EXPECT_TRUE(AppOpenAds::instance) << "survives the loading scene";
  }
  // The message comes from the "broken ad unit" case, whose id ends in "123". It is looked for
  // after the loop because the log keeps its text through Fresh.
  EXPECT_NE(log().find("is not 16 hexadecimal digits"), std::string::npos) << log();
}

// The general switch wins over the every-time switch. Three seconds is three times the load
// latency, so a request that had been made would show up as a ready ad.
TEST_F(AppOpenAdsTest, DisabledAppOpenAdsNeverLoadOne) {
  Remote({{"B_APP_OPEN_ADS_ENABLED", false}, {"B_APP_OPEN_ADS_EVERYTIME_ENABLED", true}});
  SpawnAdsManager(world());
  OpenLoadingScreen();
  RunUntilRunnerScene();
  Run(3);
  LeaveAndComeBack();
  Run(2);
  EXPECT_FALSE(network().IsAppOpenReady(AppOpenAds::AppOpenAdUnitId()));
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_TRUE(DesignEvents().empty());
}

TEST_F(AppOpenAdsTest, ReturningShowsAnAdASecondLaterAndReportsIt) {
  Remote(EveryTime(30));
  SpawnAdsManager(world());
  OpenLoadingScreen();
  RunUntilRunnerScene();
  Run(1.5);
  EXPECT_EQ(DesignEvents(), Lines{"AppOpenAd:Loaded"});
  // No ad has closed yet, so the cooldown of 30 seconds has no starting point and cannot hold back
  // the first ad.
  EXPECT_FALSE(AppOpenAds::instance->lastTimeOpenAdClosed());

  LeaveAndComeBack();
  Run(0.9);
  EXPECT_TRUE(TakeShown().empty());
  // 0.9 + 0.2 passes the one-second delay after the return; by then the simulated ad has been
  // shown and closed.
  Run(0.2);
  EXPECT_EQ(TakeShown(), Lines{"app-open"});
  EXPECT_TRUE(AppOpenAds::instance->lastTimeOpenAdClosed());
  Run(1.5);
  EXPECT_EQ(DesignEvents(), (Lines{"AppOpenAd:Loaded", "AppOpenAd:Displayed", "AppOpenAd:Closed",
                                   "AppOpenAd:Loaded"}))
      << "the next ad is loaded after a close";
}

TEST_F(AppOpenAdsTest, ReturnShowsNothingInTheCases) {
  struct Case {
    const char* what;
    json remote;
    std::function<void(AdsManager&)> setUp;
    bool loadingScreenUp = false;
  };
  // The cooldown is 0 where every-time ads are on, so it cannot be what keeps the ad away.
  const Case cases[] = {
      {"every-time ads off", {{"B_APP_OPEN_ADS_ENABLED", true}}, {}},
      {"all ads off", EveryTime(0), [](AdsManager& a) { a.AdsEnabled = false; }},
      {"app-open switch off", EveryTime(0), [](AdsManager& a) { a.appOpenAdOn = false; }},
      {"loading screen still up", EveryTime(0), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Remote(c.remote);
    AdsManager& ads = SpawnAdsManager(world());
    // Some cases leave this function empty, and calling an empty std::function throws.
    if (c.setUp) c.setUp(ads);
    // A runner scene that takes ages to load keeps the loading screen up.
    if (c.loadingScreenUp) world().backgroundLoadFrames = 1000000;
    OpenLoadingScreen();
    if (!c.loadingScreenUp) RunUntilRunnerScene();
    Run(1.5);
    EXPECT_EQ(AppOpenAds::instance->inLoadingScreen(), c.loadingScreenUp);
    // An ad must be ready here; otherwise the empty list below would prove nothing about the
    // switches.
    ASSERT_TRUE(network().IsAppOpenReady(AppOpenAds::AppOpenAdUnitId()));
    LeaveAndComeBack();
    Run(2);
    EXPECT_TRUE(TakeShown().empty());
  }
}

TEST_F(AppOpenAdsTest, NoSecondAdUntilTheCooldownHasPassed) {
  Remote(EveryTime(30));
  SpawnAdsManager(world());
  OpenLoadingScreen();
  RunUntilRunnerScene();
  Run(1.5);
  LeaveAndComeBack();
  Run(2);
  ASSERT_EQ(TakeShown(), Lines{"app-open"});

  // The first ad closed about one second into the last wait. After 25 more seconds the player
  // returns at about 26, and an ad would be due at 27, inside the cooldown of 30.
  Run(25);
  LeaveAndComeBack();
  Run(2);
  EXPECT_TRUE(TakeShown().empty()) << "27 seconds after the last ad closed";
  // This moves the next return to about 30 seconds after the close, with the ad due one second
  // later.
  Run(2);
  LeaveAndComeBack();
  Run(2);
  EXPECT_EQ(TakeShown(), Lines{"app-open"}) << "31 seconds after";
}

TEST_F(AppOpenAdsTest, GameStartUpShowsTheFirstAdOnlyBeforeTheGameIsUnderWay) {
  struct Case {
    const char* what;
    bool enabled;
    // Ready before the start-up asks, rather than loaded behind the loading screen.
    bool readyFirst;
    double fillRate;
    bool shown;
  };
  const Case cases[] = {
      {"ready when asked", true, true, 1, true},
      {"app-open ads off", false, true, 1, false},
      {"arrives while the loading screen waits for it", true, false, 1, true},
      {"arrives after the loading screen gave up", true, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Remote({{"B_APP_OPEN_ADS_ENABLED", c.enabled}});
    Change([&c](auto& s) { s.fillRate = c.fillRate; });
    if (c.readyFirst) {
      // Without a loader no loading screen is waiting, so the ad can be made ready before the game
      // starts.
      SpawnAppOpenAds(world(), nullptr);
      Run(0.5);
      // The ad is requested straight from the network, so it is ready even in the case where
      // app-open ads are off, and only the switch can keep it from showing.
      network().LoadAppOpen(AppOpenAds::AppOpenAdUnitId());
      Run(1.5);
      StartGame();
    } else {
      OpenLoadingScreen();
      StartGame();
      // With a fill rate of 0 this returns only after the time-out. The network can fill requests
      // from then on, but an ad arriving now must not interrupt the running game.
      RunUntilRunnerScene();
      // An ad that loads only now.
      Change([](auto& s) { s.fillRate = 1; });
    }
    Run(2);
    EXPECT_EQ(TakeShown(), c.shown ? Lines{"app-open"} : Lines{});
  }
}

}  // namespace
}  // namespace deckrunner::testing
