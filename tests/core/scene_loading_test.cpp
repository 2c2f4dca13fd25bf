/*
 * Steps a world frame by frame through the loading screen and measures in game time when each
 * phase ends. The loader first waits for the remote variables, then loads a scene in the
 * background, and holds it back until a time-out has passed or an override has ended the wait. A
 * test calls Remote, then OpenLoading, then RunUntil with the condition it is timing; tests that
 * loop over cases call Fresh before each one. The last two tests leave the loading screen and
 * cover the battle cover and the stage checker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/loading_screen_template.h"
#include "core/preference_keys.h"
#include "core/scene_loader.h"
#include "core/tournament_cheker.h"
#include "core/tournament_scene_loader.h"
#include "core/varfold_template.h"
#include "core_fixture.h"
#include "platform/services/local_remote_variables.h"
#include "platform/services/privacy.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace deckrunner::testing {
namespace {

using nlohmann::json;

// Events can fall only on whole frames, so the timing checks allow two frames either way.
constexpr float kFrame = 1.0f / 60.0f;
// A delay this long lies far beyond any time limit used here, so the variables do not arrive
// during a test.
constexpr double kNever = 1e9;

// The loading scene and the scenes it may open, with remote variables that arrive after a
// chosen delay.
class SceneLoadingTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Looping tests expect endedCalls to be 1 in each case, so they depend on this reset.
    // withStartUp and the scene names are not reset and carry over from case to case.
    endedCalls = 0;
    sceneWhenEnded.clear();
    world().Module<engine::ServicesClock>();
    for (const char* name : {"Runner Scene", "Runner Scene Old Ui", "Battle Scene"})
      world().RegisterScene(name, [](engine::World& w) { w.CreateObject("Scene Root"); });
    // The builder reads withStartUp and the scene names when the scene is built, not now, so a
    // test can still set them before OpenLoading.
    world().RegisterScene("Loading", [this](engine::World& w) {
      if (withStartUp) {
        AddGameManager([](GameManager& game) { game.isVarfoldFetching = true; });
        AddSaveManager();
        SpawnVarfold(w);
      }
      SceneLoader& loader = SpawnLoadingScreen(w);
      loader.sceneNameToLoadNewUi = newUiScene;
      loader.sceneNameToLoadOldUi = oldUiScene;
      // Storing the active scene at the moment of the event lets a test prove that it fires before
      // the switch, while "Loading" is still active.
      loader.onLoadingScreenEnded.Add([this, &w] {
        ++endedCalls;
        sceneWhenEnded = w.activeSceneName();
      });
    });
  }

  // Remote variables `values`, delivered `delay` seconds after the start.
  void Remote(const json& values, double delay) {
    engine::Services::InstallRemoteVariables(
        std::make_unique<engine::LocalRemoteVariables>(values, delay));
  }

  // The scene is built at the end of the first frame and the loader starts on the second.
  void OpenLoading() {
    world().LoadScene("Loading");
    world().Step(kFrame);
    world().Step(kFrame);
    // Tests subtract this to get seconds since the loader started; times returned by RunUntil
    // count from the start of the world.
    started = world().time().time;
    loader = world().FindObjectOfType<SceneLoader>();
    // A failed ASSERT leaves just this helper, and the calling test carries on.
    ASSERT_NE(loader, nullptr);
  }

  // Runs frames until `done` holds; the game time when it did, or nothing after `limit` seconds.
  template <class Done>
  std::optional<double> RunUntil(Done done, double limit = 15) {
    // The limit is a point in game time, not a span from this call. If it has already passed, no
    // frame runs and the result is empty; otherwise a frame runs before `done` is first asked.
    while (world().time().time < limit) {
      world().Step(kFrame);
      if (done()) return world().time().time;
    }
    return std::nullopt;
  }
  std::optional<double> RunUntilSceneChanges(double limit = 15) {
    return RunUntil([this] { return world().activeSceneName() != "Loading"; }, limit);
  }

  const std::string& Label() { return loader->_loadingText->text; }
  float Bar() { return loader->loadingSlider->value(); }

  // The loading scene also holds the game state, the save and the start-up decision.
  bool withStartUp = false;
  std::string newUiScene = "Runner Scene";
  std::string oldUiScene = "Runner Scene Old Ui";
  SceneLoader* loader = nullptr;
  double started = 0;
  int endedCalls = 0;
  std::string sceneWhenEnded;
};

TEST_F(SceneLoadingTest, WaitsForTheRemoteVariablesAtMostFiveSeconds) {
  struct Case {
    double serviceDelay;
    // Seconds after the loader started.
    double phaseEnds;
  };
  // The service counts its delay from the first frame, the loader from its own start.
  for (const Case& c : {Case{1.0, 1.0 - kFrame}, Case{kNever, 5.0}}) {
    SCOPED_TRACE(c.serviceDelay);
    Fresh();
    Remote(json::object(), c.serviceDelay);
    OpenLoading();
    EXPECT_EQ(Label(), loader->_loadingConfigText);
    float previous = 0;
    // The change of label marks the end of the wait. Until then the bar may not move back or reach
    // kLoadReady.
    std::optional<double> ended = RunUntil([&] {
      if (Label() != loader->_loadingLevelText) {
        EXPECT_GE(Bar(), previous);
        EXPECT_LT(Bar(), SceneLoader::kLoadReady);
        previous = Bar();
        return false;
      }
      return true;
    });
    ASSERT_TRUE(ended);
    // With a delay of 1.0 the service is one frame ahead of the loader, so 59 of the 60 frames
    // remain; without any delivery the loader gives up after 5 seconds.
    EXPECT_NEAR(*ended - started, c.phaseEnds, 2 * kFrame);
    // A bar rising evenly over the full five seconds would be near 0.2 after one second, so the
    // short case needs a quicker start.
    EXPECT_GT(previous, 0.5f);
    // The bar starts again for the scene load.
    EXPECT_LT(Bar(), 0.2f);
  }
}

TEST_F(SceneLoadingTest, LayoutIsTheOneTheGameStatePlaysAndRestartsKeepIt) {
  struct Case {
    const char* name;
    // With 0 no save file is written, which makes the case a first launch.
    int attemptsBefore;
    json values;
    double delay;
    const char* scene;
  };
  const json oldUi = {{"B_UI_RE_DESIGN", false}};
  const json newUi = {{"B_UI_RE_DESIGN", true}};
  for (const Case& c : {
           Case{"first launch, old layout delivered", 0, oldUi, 0.5, "Runner Scene Old Ui"},
           Case{"first launch, new layout delivered", 0, newUi, 0.5, "Runner Scene"},
           Case{"first launch, nothing delivered", 0, json::object(), 0.5, "Runner Scene"},
           Case{"first launch, delivered at once", 0, newUi, 0.0, "Runner Scene"},
           // Too late for the start-up decision: the session plays the values it had.
           Case{"later launch, service slower than the decision", 3, newUi, 0.5,
                "Runner Scene Old Ui"},
           Case{"later launch, service ready at once", 3, oldUi, 0.0, "Runner Scene Old Ui"},
       }) {
    SCOPED_TRACE(c.name);
    Fresh();
    SaveData save;
    save.playerSaveData.totalLevelAttempts = c.attemptsBefore;
    if (c.attemptsBefore > 0) {
      ASSERT_TRUE(WriteSaveFile(SavePath(), save, nullptr));
    }
    withStartUp = true;
    Remote(c.values, c.delay);
    OpenLoading();
    ASSERT_TRUE(RunUntilSceneChanges());
    EXPECT_EQ(world().activeSceneName(), c.scene);
    // What a restart loads.
    EXPECT_EQ(GameManager::instance->RunnerSceneName(), c.scene);
  }
}

TEST_F(SceneLoadingTest, HoldsTheReadySceneBackUntilTheTimeOut) {
  struct Case {
    json values;
    // Seconds after the loader started.
    double activation;
  };
  // The time-out counts from the loader's start and includes the 0.5 seconds spent on the
  // variables: a value of 2 activates at 2.0, not 2.5. Without the key it is 6 seconds. With 0
  // what remains is the wait plus 10 frames of loading, about 0.67 seconds.
  for (const Case& c : {Case{json::object(), 6.0}, Case{{{"I_APP_OPEN_ADS_LOAD_TIMEOUT", 2}}, 2.0},
                        // Without a wait the scene goes in as soon as it is ready.
                        Case{{{"I_APP_OPEN_ADS_LOAD_TIMEOUT", 0}}, 0.5 + 10 * kFrame}}) {
    SCOPED_TRACE(c.activation);
    Fresh();
    Remote(c.values, 0.5);
    OpenLoading();
    ASSERT_TRUE(RunUntil([this] { return loader->loadSceneOp() != nullptr; }));
    std::optional<double> activated = RunUntilSceneChanges();
    ASSERT_TRUE(activated);
    EXPECT_NEAR(*activated - started, c.activation, 2 * kFrame);
    EXPECT_EQ(endedCalls, 1);
    EXPECT_EQ(sceneWhenEnded, "Loading");
  }
}

TEST_F(SceneLoadingTest, AppOpenAdsMayEndTheWaitButNotBeforeTheSceneIsReady) {
  Remote(json::object(), 0.5);
  OpenLoading();
  // The condition never holds, so this just lets time run to 0.1 seconds, well before the
  // variables arrive at 0.5.
  RunUntil([] { return false; }, 0.1);
  loader->onTimeOutOverriden.Invoke();
  EXPECT_TRUE(loader->isTimeOutOverriden());
  std::optional<double> activated = RunUntilSceneChanges();
  ASSERT_TRUE(activated);
  // 0.5 s for the remote variables, then the frames of the background load.
  EXPECT_NEAR(*activated, 0.5 + 11 * kFrame, 2 * kFrame);
  EXPECT_EQ(endedCalls, 1);
}

TEST_F(SceneLoadingTest, SlowSceneLoadActivatesAsSoonAsItIsReady) {
  // At 60 frames a second this load takes 10 seconds and outlasts the 6-second time-out.
  // Activation is due at about 10.5 seconds, with no further wait added.
  world().backgroundLoadFrames = 600;
  Remote(json::object(), 0.5);
  OpenLoading();
  std::optional<double> activated = RunUntilSceneChanges(20);
  ASSERT_TRUE(activated);
  EXPECT_NEAR(*activated, 0.5 + 601 * kFrame, 2 * kFrame);
}

TEST_F(SceneLoadingTest, MissingSceneLeavesTheLoadingScreenUp) {
  // Both names are replaced, so the test does not depend on which layout is chosen.
  newUiScene = oldUiScene = "Nowhere";
  Remote(json::object(), 0.5);
  OpenLoading();
  // Ten seconds is past the 6-second time-out, so the moment of activation has come and gone. The
  // ended event has fired all the same.
  EXPECT_FALSE(RunUntilSceneChanges(10));
  EXPECT_NE(log().find("Nowhere"), std::string::npos);
  EXPECT_EQ(endedCalls, 1);
}

TEST_F(SceneLoadingTest, StoresThePrivacyRegionOnce) {
  struct Case {
    std::optional<int> stored;
    bool gdprRegion;
    int expected;
  };
  for (const Case& c : {Case{std::nullopt, true, 1}, Case{std::nullopt, false, 0}, Case{0, true, 0},
                        Case{1, false, 1}}) {
    SCOPED_TRACE(c.expected);
    Fresh();
    if (c.stored) engine::PlayerPrefs::SetInt(PrefKeys::kUseGdpr, *c.stored);
    engine::Services::InstallPrivacy(std::make_unique<engine::LocalPrivacy>(c.gdprRegion));
    // The variables do not arrive, so the region has to be stored without waiting for them.
    Remote(json::object(), kNever);
    OpenLoading();
    // The fallback -1 tells a missing preference from a stored 0. A stored value wins over the
    // region: 0 stays 0 even where the region says true.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kUseGdpr, -1), c.expected);
  }
}

TEST_F(SceneLoadingTest, BattleCoverLoadsTheBattleAtOnce) {
  Remote(json::object(), kNever);
  world().LoadScene("Runner Scene");
  world().Step(kFrame);
  TournamentSceneLoader& cover = SpawnBattleLoadingScreen(world(), "Battle Scene");
  world().Step(kFrame);
  // The cover is inactive after spawning, and a frame passes without a load. Setting it active is
  // what starts one.
  EXPECT_FALSE(cover.loadSceneOp());
  cover.gameObject().SetActive(true);
  std::optional<double> loaded =
      RunUntil([this] { return world().activeSceneName() == "Battle Scene"; });
  ASSERT_TRUE(loaded);
  // This allows 22 frames from the start of the world, about 0.37 seconds, which leaves no room
  // for waiting on variables or a time-out.
  EXPECT_LT(*loaded, 2 * kFrame * 11);
}

TEST_F(SceneLoadingTest, StageCheckerAsksOnlyWithStageProgression) {
  for (bool progression : {false, true}) {
    SCOPED_TRACE(progression);
    Fresh();
    int checks = 0;
    Hooks().checkForUnlockNewStage = [&checks] { ++checks; };
    AddGameManager([progression](GameManager& g) { g.tournament_progression = progression; });
    world().CreateObject("Tournament Checker").AddComponent<TournamentCheker>();
    world().Step(kFrame);
    world().Step(kFrame);
    // Two frames have run, so a count of 1 also shows that the question is not repeated every
    // frame.
    EXPECT_EQ(checks, progression ? 1 : 0);
  }
}

}  // namespace
}  // namespace deckrunner::testing
