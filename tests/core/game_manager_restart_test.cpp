/*
 * Checks how a finished run is restarted from the runner scenes, the battle scene and a scene
 * outside the game. InScene brings a manager into the named scene with a won run, the test calls a
 * restart function, and ExpectRunCleared tells whether the run was reset. Hooks write requested
 * ads and battle screens into the fixture's lists. The scene change is checked after a further
 * Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/tween/tweens.h"
#include "platform/tween/value_tweens.h"

namespace deckrunner {
namespace {

class RestartTest : public testing::CoreTest {
 protected:
  // The base setup comes first because the scenes and hooks are added to the world it prepares.
  // The lists are emptied as well, so a repeated setup starts without old records.
  void SetUp() override {
    CoreTest::SetUp();
    interstitials.clear();
    calls.clear();
    ownedCopies = 0;
    for (const char* scene : {"Loading", "Runner Scene", "Runner Scene Old Ui", "Battle Scene"})
      world().RegisterScene(scene, [](engine::World&) {});
    Hooks().showInterstitial = [this](const std::string& p) { interstitials.push_back(p); };
    Hooks().showBattleLoadingScreen = [this] { calls.push_back("battle loading screen"); };
    Hooks().openBattlePickCollectionDeck = [this] { calls.push_back("battle card picker"); };
    // Reads the member at each call, so a test can change ownedCopies after the setup.
    Hooks().unlockedCardsOfGameCardType = [this] { return ownedCopies; };
  }

  // Leaves the manager in the Winning state, since each setter replaces the state set by the one
  // before. The list is cleared last because SetIsEol(true) can itself request an interstitial,
  // which must not be counted as the restart's.
  GameManager& InScene(const char* scene) {
    GameManager& g = StartGame();
    world().LoadScene(scene);
    Step();
    g.SetHasStarted(true);
    g.SetIsEol(true);
    g.SetHasWon(true);
    interstitials.clear();
    return g;
  }

  void ExpectRunCleared(const GameManager& g) {
    EXPECT_FALSE(g.HasStarted());
    EXPECT_FALSE(g.IsEol());
    EXPECT_FALSE(g.HasWon());
    EXPECT_FALSE(g.HasLost());
    EXPECT_EQ(g.playingState, PlayingState::Idle);
  }

  std::vector<std::string> interstitials;
  std::vector<std::string> calls;
  int ownedCopies = 0;
};

TEST_F(RestartTest, RunnerSceneRestartClearsTheRunAndLoadsTheCurrentLayout) {
  for (bool redesign : {true, false}) {
    Fresh();
    GameManager& g = InScene("Runner Scene Old Ui");
    g.ui_re_design = redesign;
    float tweened = 0;
    // Runs for 5 seconds, far longer than the test steps, so it can't have ended by itself when it
    // is found inactive.
    engine::Tween tween = engine::DOTo([&tweened] { return tweened; },
                                       [&tweened](float v) { tweened = v; }, 1.0f, 5.0f);
    ASSERT_TRUE(tween.IsActive());
    // With the old file gone, a save found after the restart must come from the restart.
    RemoveSave();
    g.RestartFunction();
    ExpectRunCleared(g);
    EXPECT_FALSE(tween.IsActive()) << "the restart kills every tween";
    // Clearing the lost flag saves.
    EXPECT_TRUE(SaveExists());
    Step();
    // The layout follows ui_re_design and not the scene the run was in: with true, the restart
    // leaves the old layout for the new one.
    EXPECT_EQ(world().activeSceneName(), redesign ? "Runner Scene" : "Runner Scene Old Ui");
    EXPECT_TRUE(interstitials.empty());
  }
}

TEST_F(RestartTest, InterstitialBetweenLevelsRunsTheCheckOnRestart) {
  GameManager& g = InScene("Runner Scene");
  g.interstitial_between_levels = true;
  // At int_level_start the first interstitial is due without any waiting time.
  g.levelNo = g.int_level_start;
  g.RestartFunction();
  EXPECT_EQ(interstitials, std::vector<std::string>{"First Interstitial"});
}

// The won run stays exactly as InScene left it, both in the flags and in the scene.
TEST_F(RestartTest, OutsideTheGameScenesNothingHappens) {
  GameManager& g = InScene("Loading");
  g.RestartFunction();
  Step();
  EXPECT_TRUE(g.HasWon());
  EXPECT_EQ(g.playingState, PlayingState::Winning);
  EXPECT_EQ(world().activeSceneName(), "Loading");
}

TEST_F(RestartTest, BattleSceneRestartMayShowTheBattleInterstitial) {
  struct Case {
    bool enabled;
    float sinceLastAd;
    int battles;
    int levelNo;
    bool shown;
  };
  // The timer limits are inclusive: at level 9, 50 seconds are enough and 49 are not, while level
  // 10 needs 30. At 99 seconds the ad is still held back by a battle number of 1 or by the switch
  // being off.
  const Case cases[] = {
      {true, 50, 2, 9, true},                              // level 9: the early timer (50)
      {true, 49, 2, 9, false},   {true, 30, 2, 10, true},  // level 10: the later timer (30)
      {true, 99, 1, 10, false},                            // not after the first battle
      {false, 99, 5, 10, false},
  };
  for (const Case& c : cases) {
    Fresh();
    GameManager& g = InScene("Battle Scene");
    g.is_timer_before_lvlten = 50;
    g.is_timer__lvlten = 30;
    g.battle_interstitial = c.enabled;
    g.timeSinceLastVideoAd = c.sinceLastAd;
    g.battlesLevelNo = c.battles;
    g.levelNo = c.levelNo;
    g.RestartFunction();
    EXPECT_EQ(interstitials, c.shown ? std::vector<std::string>{"Battle Interstitial"}
                                     : std::vector<std::string>{})
        << c.sinceLastAd << " " << c.levelNo;
    ExpectRunCleared(g);
    Step();
    // A battle restart leads to the runner layout, not back into the battle.
    EXPECT_EQ(world().activeSceneName(), "Runner Scene Old Ui");
  }
}

TEST_F(RestartTest, TheFirstBattleLevelLeadsIntoTheFirstBattleOnce) {
  struct Case {
    int battleVersion;
    int owned;
    const char* call;  // nullptr: the restart goes on
  };
  // Version 1 opens the loading screen even with no owned copies. Version 2 needs 3 copies for the
  // card picker, so 2 let the restart go on. Version 3 goes on even with 9.
  const Case cases[] = {
      {1, 0, "battle loading screen"},
      {2, 3, "battle card picker"},
      {2, 2, nullptr},
      {3, 9, nullptr},
  };
  for (const Case& c : cases) {
    Fresh();
    GameManager& g = InScene("Runner Scene");
    g.battle_version = c.battleVersion;
    ownedCopies = c.owned;
    g.levelNo = g.first_battle_level + 1;
    g.RestartFunction();
    // The count rises and is saved in all four cases, including the two where no battle screen
    // opens.
    EXPECT_EQ(SaveManager::instance->activeSave.battleCount, 1);
    EXPECT_EQ(SavedOnDisk().battleCount, 1);
    EXPECT_EQ(calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
        << c.battleVersion;
    EXPECT_EQ(g.HasWon(), c.call != nullptr) << "a battle keeps the run until it ends";
    world().LoadScene("Loading");
    Step();
    g.RestartFunction();
    EXPECT_EQ(world().activeSceneName(), "Loading") << "no restart outside the game scenes";
    world().LoadScene("Runner Scene");
    Step();
    // Level, version and owned copies are left as the test set them, so an empty list now means
    // that the offer itself is used up.
    calls.clear();
    g.RestartFunction();
    EXPECT_TRUE(calls.empty()) << "the first battle is offered once";
    Step();
    EXPECT_EQ(world().activeSceneName(), "Runner Scene Old Ui");
  }
}

// Unlike RestartFunction, this reloads the battle scene itself. It also has to undo the pause, or
// the reloaded scene would start with time standing still.
TEST_F(RestartTest, LanguageRestartReloadsTheActiveSceneAtNormalSpeed) {
  GameManager& g = InScene("Battle Scene");
  g.PauseFunction();
  EXPECT_EQ(world().time().timeScale, 0);
  g.RestartLevelLanguage();
  ExpectRunCleared(g);
  EXPECT_EQ(world().time().timeScale, 1);
  Step();
  EXPECT_EQ(world().activeSceneName(), "Battle Scene");
}

}  // namespace
}  // namespace deckrunner
