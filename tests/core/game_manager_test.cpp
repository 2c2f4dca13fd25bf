/*
 * Exercises the game manager's core: initial values, state setters, end-of-level ads, sound and
 * haptic buttons, screen setup and the staged start-up. Tests that need a running game with a save
 * use StartGame, while AddGameManager gives a manager on its own, so start-up can be held at a
 * chosen point. The fixture's hooks collect the requested ads and shown panels. Settings that are
 * read while the manager is being created go in through the callback, and later ones are written
 * straight to its fields.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/preference_keys.h"
#include "core_fixture.h"
#include "platform/core/launch_settings.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/services/haptics.h"
#include "platform/services/privacy.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

using testing::CoreTest;

// Records ad placements and panel states in the order they are requested. The lists keep growing
// during a test, so table tests clear them before each case.
class GameManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Hooks().showInterstitial = [this](const std::string& placement) {
      interstitials.push_back(placement);
    };
    Hooks().showPanels = [this](PlayingState state) { panels.push_back(state); };
  }
  std::vector<std::string> interstitials;
  std::vector<PlayingState> panels;
};

// No save is loaded and no frame is run, so these are the values the manager has by itself.
// IsReady is still false for the same reason.
TEST_F(GameManagerTest, StartsWithItsOwnInitialValuesNotTheCatalogueDefaults) {
  GameManager& g = AddGameManager();
  EXPECT_EQ(g.playingState, PlayingState::Idle);
  EXPECT_EQ(g.levelNo, 1);
  EXPECT_EQ(g.bestEolScore, -1);
  EXPECT_TRUE(g.IsSoundOn());
  EXPECT_TRUE(g.IsHapticOn());
  EXPECT_EQ(g.int_level_start, 2);
  EXPECT_EQ(g.upgrade_rv_max_level, 6);
  EXPECT_EQ(g.is_timer_before_lvlten, 50);
  EXPECT_EQ(g.is_timer__lvlten, 50);
  EXPECT_EQ(g.linear_version, 1);
  EXPECT_EQ(g.battle_version, 1);
  EXPECT_EQ(g.battle_frequency, "always");
  EXPECT_EQ(g.first_battle_level, 3);
  EXPECT_EQ(g.rating_first_level, 6);
  EXPECT_EQ(g.handSkinToSpawn, 1);
  EXPECT_EQ(g.levelsWithoutStartRv, 1);
  // 0.015 has no exact binary form, so the literal must be a float to equal a float value. 0.25
  // below is exact and needs no suffix.
  EXPECT_EQ(g.hand_progressive_speed, 0.015f);
  EXPECT_EQ(g.skin_gate_movement_speed, 0.25);
  EXPECT_EQ(g.tournament_fee_lvl_5, 150);
  EXPECT_EQ(g.tournament_reward_lvl_4, 900);
  EXPECT_EQ(g.afk_timer_game_states, "menu,gameplay,tournament");
  EXPECT_FALSE(g.IsReady());
}

// Each row names the state a setter leads to and its two side effects, saving and showing a panel.
// Starting, winning and losing do both, while fighting and reaching the end zone do neither. Of
// the false rows, just HasLost saves, which a restart relies on to store the cleared run.
TEST_F(GameManagerTest, StateSettersSwitchTheStateShowPanelsAndSave) {
  struct Case {
    const char* what;
    void (GameManager::*set)(bool);
    bool value;
    PlayingState state;
    bool saves;
    std::optional<PlayingState> panel;
  };
  // An empty last column means that no panel may be shown.
  const Case cases[] = {
      {"HasStarted true", &GameManager::SetHasStarted, true, PlayingState::Playing, true,
       PlayingState::Playing},
      {"HasStarted false", &GameManager::SetHasStarted, false, PlayingState::Idle, false, {}},
      {"IsFighting true", &GameManager::SetIsFighting, true, PlayingState::Fighting, false, {}},
      {"IsEol true", &GameManager::SetIsEol, true, PlayingState::Eol, false, {}},
      {"HasWon true", &GameManager::SetHasWon, true, PlayingState::Winning, true,
       PlayingState::Winning},
      {"HasWon false", &GameManager::SetHasWon, false, PlayingState::Idle, false, {}},
      {"HasLost true", &GameManager::SetHasLost, true, PlayingState::Losing, true,
       PlayingState::Losing},
      {"HasLost false", &GameManager::SetHasLost, false, PlayingState::Idle, true, {}},
  };
  GameManager& g = StartGame();
  for (const Case& c : cases) {
    RemoveSave();
    panels.clear();
    // Written directly to the field, because going through a setter could save or show a panel and
    // spoil the check.
    g.playingState = PlayingState::Idle;
    (g.*c.set)(c.value);
    EXPECT_EQ(g.playingState, c.state) << c.what;
    EXPECT_EQ(SaveExists(), c.saves) << c.what;
    EXPECT_EQ(panels, c.panel ? std::vector{*c.panel} : std::vector<PlayingState>{}) << c.what;
  }
}

TEST_F(GameManagerTest, StartingARunCountsTheAttemptAndResetsTheUpgradeCounters) {
  GameManager& g = StartGame();
  g.startValueButtonClickedAmount = 4;
  g.resellButtonClickedAmount = 2;
  g.SetHasStarted(true);
  EXPECT_TRUE(g.HasStarted());
  EXPECT_EQ(g.startValueButtonClickedAmount, 0);
  EXPECT_EQ(g.resellButtonClickedAmount, 0);
  EXPECT_EQ(g.totalLevelAttempts, 1);
  // The saved record already has the new attempt, so the count goes up before the save is written.
  EXPECT_EQ(SavedOnDisk().playerSaveData.totalLevelAttempts, 1);
}

// Either switch moves the ad away from the end zone: it is then left to the sell or keep step or
// to the restart. The level is reported in each case, with or without an ad.
TEST_F(GameManagerTest, ReachingTheEndZoneReportsTheLevelAndChecksTheInterstitial) {
  struct Case {
    bool afterSellKeep;
    bool betweenLevels;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {false, false, {"First Interstitial"}},
      {true, false, {}},
      {false, true, {}},
  };
  int completed = 0;
  Hooks().runnerLevelCompleted = [&completed] { ++completed; };
  GameManager& g = StartGame();
  // Makes the first interstitial due at once, so an empty list can only come from the switches.
  g.levelNo = g.int_level_start;
  for (const Case& c : cases) {
    interstitials.clear();
    g.interstitial_after_sell_keep = c.afterSellKeep;
    g.interstitial_between_levels = c.betweenLevels;
    g.SetIsEol(true);
    EXPECT_EQ(interstitials, c.shown);
  }
  // The state is not reset between cases, so setting the end zone again while already in it still
  // reports the level.
  EXPECT_EQ(completed, 3);
}

// Calls the decision directly, without a state change, to cover its branches: the level-based
// mode, the first ad level, the two waiting times and the sell or keep switch.
TEST_F(GameManagerTest, EndOfLevelInterstitialDecision) {
  struct Case {
    const char* what;
    bool levelBased;
    int levelNo;
    float sinceLastAd;
    bool afterSellKeep;
    bool betweenLevels;
    const char* shown;  // nullptr: nothing
  };
  // With the settings below, level 4 is the first ad level and shows its ad even 0 seconds after
  // the last one. Level 9 waits 45 seconds and level 10 waits 30, both inclusive, so 29.5 is too
  // soon. Level-based mode ignores int_level_start and the timers: level 2 shows an ad at 0
  // seconds, level 3 none at 999. The sell or keep switch blocks the ad unless the between-levels
  // switch is on too.
  const Case cases[] = {
      {"level-based at level 2", true, 2, 0, false, false, "First Interstitial"},
      {"level-based elsewhere", true, 3, 999, false, false, nullptr},
      {"first level, however recent the last ad", false, 4, 0, false, false, "First Interstitial"},
      {"before the first level", false, 3, 999, false, false, nullptr},
      {"level 9 waits for the early timer", false, 9, 40, false, false, nullptr},
      {"level 9 after the early timer", false, 9, 45, false, false, "Interstitial"},
      {"level 10 uses the later timer", false, 10, 30, false, false, "Interstitial"},
      {"level 10 too soon", false, 10, 29.5f, false, false, nullptr},
      {"after sell or keep instead", false, 12, 99, true, false, nullptr},
      {"after sell or keep and between levels", false, 12, 99, true, true, "Interstitial"},
  };
  GameManager& g = AddGameManager();
  g.int_level_start = 4;
  g.is_timer_before_lvlten = 45;
  g.is_timer__lvlten = 30;
  for (const Case& c : cases) {
    interstitials.clear();
    g.interstitial_level_based = c.levelBased;
    g.levelNo = c.levelNo;
    g.timeSinceLastVideoAd = c.sinceLastAd;
    g.interstitial_after_sell_keep = c.afterSellKeep;
    g.interstitial_between_levels = c.betweenLevels;
    g.ShowEolInterstitial();
    EXPECT_EQ(interstitials,
              c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{})
        << c.what;
  }
  // The last case was level 12 with the 30-second timer. Back at level 9 the call must store the
  // early timer of 45 again, so the interval follows the level in both directions.
  g.levelNo = 9;
  g.ShowEolInterstitial();
  EXPECT_EQ(g.interstitial_interval, 45);
}

TEST_F(GameManagerTest, InactivityTimerStatesFromTheirNames) {
  using S = PlayingState;
  struct Case {
    const char* text;
    std::vector<S> states;
  };
  // States come out in order of first appearance, without repeats: in the fourth text bonus and
  // the second menu both give Idle, which is already there. Names are matched exactly, with case
  // and spaces, and an unknown one counts as Idle, so "Gameplay, gameplay" gives a single Idle. An
  // empty text gives no state.
  const Case cases[] = {
      {"menu,gameplay,tournament", {S::Idle, S::Playing, S::Battling}},
      {"fight,endscreen,bonus", {S::Fighting, S::Eol, S::Idle}},
      {"gameplay,,menu,", {S::Playing, S::Idle}},
      {"menu,bonus,gameplay,menu", {S::Idle, S::Playing}},
      {"Gameplay, gameplay", {S::Idle}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::ParseAfkTimerGameStates(c.text), c.states) << c.text;
}

TEST_F(GameManagerTest, SoundButtonDoesNotSaveHapticButtonDoes) {
  // In both image lists the first sprite is for on and the second for off.
  auto on = std::make_shared<engine::Sprite>();
  auto off = std::make_shared<engine::Sprite>();
  auto& soundFace = world().CreateObject("Sound").AddComponent<engine::Image>();
  auto& hapticFace = world().CreateObject("Haptic").AddComponent<engine::Image>();
  GameManager& g = StartGame([&](GameManager& game) {
    game.soundImage = soundFace;
    game.soundImages = {on, off};
    game.hapticImage = hapticFace;
    game.hapticImages = {on, off};
  });
  // StartGame may have written a save, and the checks below need any file they find to come from a
  // button.
  RemoveSave();
  g.SoundButton();
  EXPECT_FALSE(g.IsSoundOn());
  EXPECT_EQ(soundFace.sprite, off);
  EXPECT_FALSE(SaveExists());

  g.HapticButton();
  EXPECT_FALSE(g.IsHapticOn());
  EXPECT_EQ(hapticFace.sprite, off);
  EXPECT_FALSE(engine::Services::Haptics().IsEnabled());
  ASSERT_TRUE(SaveExists());
  // The haptic button writes the whole record, so the sound change that was not saved before
  // reaches the disk here.
  EXPECT_FALSE(SavedOnDisk().playerSaveData.isSoundOn);
  EXPECT_FALSE(SavedOnDisk().playerSaveData.isHapticOn);
  g.HapticButton();
  EXPECT_EQ(hapticFace.sprite, on);
  EXPECT_TRUE(engine::Services::Haptics().IsEnabled());
}

// The event carries the new amount, and negative amounts pass through unchanged. The currency
// change in between adds nothing to the list.
TEST_F(GameManagerTest, GemsRaiseTheirEventCurrencyDoesNot) {
  GameManager& g = AddGameManager();
  std::vector<int> seen;
  g.GemsChanged.Add([&seen](int gems) { seen.push_back(gems); });
  g.SetGems(12);
  g.SetGems(-3);
  g.SetCurrency(50.5f);
  EXPECT_EQ(seen, (std::vector{12, -3}));
  EXPECT_EQ(g.Gems(), -3);
  EXPECT_EQ(g.Currency(), 50.5f);
}

TEST_F(GameManagerTest, ALaterCopyDestroysItselfAndTheFirstKeepsItsValues) {
  // The scene builds its own manager when it loads, as happens on each return to a scene that
  // contains one.
  world().RegisterScene("Runner Scene", [this](engine::World&) { AddGameManager(); });
  GameManager& first = AddGameManager();
  first.levelNo = 7;
  first.SetGems(30);
  world().LoadScene("Runner Scene");
  // Gives the second manager time to remove itself before the count.
  Step(2);
  ASSERT_EQ(world().FindObjectsOfType<GameManager>().size(), 1u);
  // The first manager outlives the scene load, so the reference taken before it is still valid.
  EXPECT_EQ(GameManager::instance.get(), &first);
  EXPECT_EQ(first.levelNo, 7);
  EXPECT_EQ(first.Gems(), 30);
}

TEST_F(GameManagerTest, ScreenSetUpLowersTheRenderSizeAndAlwaysSetsTheFrameRate) {
  struct Case {
    int width, height;
    bool lower;
    int target;
    std::optional<std::pair<int, int>> resolution;
  };
  // The height keeps the screen's proportions: 1920 * 720 / 1080 = 1280. Widths equal to or below
  // the target get no request, so the picture is never enlarged.
  const Case cases[] = {
      {1080, 1920, true, 720, std::pair{720, 1280}},
      {720, 1280, true, 720, std::nullopt},
      {600, 1000, true, 720, std::nullopt},
      {1080, 1920, false, 720, std::nullopt},
      // 1078.5 and 1075.5: halves go to the even neighbour.
      {1024, 1536, true, 719, std::pair{719, 1078}},
      {1024, 1536, true, 717, std::pair{717, 1076}},
  };
  for (const Case& c : cases) {
    Relaunch();
    world().Module<engine::Screen>().SetSize(c.width, c.height);
    // The values must be set in the callback, because the screen is set up during AddGameManager
    // and the checks follow without a Step.
    AddGameManager([&c](GameManager& g) {
      g.setScreenResolution = c.lower;
      g.targetResolution = c.target;
      g.targetFps = 30;
    });
    const auto& screen = world().Module<engine::Screen>();
    EXPECT_EQ(screen.targetFrameRate, 30);
    ASSERT_EQ(screen.requestedResolution().has_value(), c.resolution.has_value()) << c.width;
    if (c.resolution) {
      EXPECT_EQ(screen.requestedResolution()->width, c.resolution->first);
      EXPECT_EQ(screen.requestedResolution()->height, c.resolution->second);
      EXPECT_TRUE(screen.requestedResolution()->fullScreen);
    }
  }
}

TEST_F(GameManagerTest, DeveloperModeTurnsOnTheTestingToolsAndTheOverlay) {
  // Must be on before the manager is created, since both flags are checked without running a
  // frame.
  world().Module<engine::LaunchSettings>().developerMode = true;
  GameManager& g = AddGameManager();
  EXPECT_TRUE(g.isTesting);
  EXPECT_TRUE(g.isShowingFPS);
}

// Start-up has two gates. The remote settings release the inactivity timer and the tournament
// levels, and the save then releases the GDPR preference, the app-open ad and IsReady. The test
// opens them one at a time and checks that nothing runs ahead.
TEST_F(GameManagerTest, StartUpWaitsForTheRemoteSettingsAndTheSave) {
  varfoldReady = false;
  std::optional<InactivityTimerSetup> timer;
  Hooks().initInactivityTimer = [&timer](const InactivityTimerSetup& setup) { timer = setup; };
  bool adsReady = false;
  Hooks().canShowInterstitial = [&adsReady] { return adsReady; };
  int appOpenShown = 0;
  Hooks().appOpenAdsEnabled = [] { return true; };
  Hooks().showAppOpenAdIfReady = [&appOpenShown] { ++appOpenShown; };
  // static_cast makes no check at run time, so the installed privacy service really has to be a
  // LocalPrivacy.
  static_cast<engine::LocalPrivacy&>(engine::Services::Privacy()).SetGdprRegion(true);

  GameManager& g = AddGameManager([](GameManager& game) {
    game.afk_timer_enabled = true;
    game.afk_timer = 7;
    game.afk_is_timer = 20;
    game.afk_timer_game_states = "gameplay,fight";
    game.tournament_lvl_1_unlock = 4;
    game.tournament_lvl_5_unlock = 12;
  });
  // Several frames pass with the first gate closed, to show that waiting is not a matter of time.
  Step(5);
  EXPECT_FALSE(timer);
  EXPECT_FALSE(g.TournamentTabDictInited());
  EXPECT_FALSE(g.IsReady());

  varfoldReady = true;
  Step(2);
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->enabled);
  EXPECT_EQ(timer->timer, 7);
  EXPECT_EQ(timer->interstitialTimer, 20);
  // The timer asks the hook each time instead of keeping an answer from the setup, so the result
  // changes with adsReady.
  EXPECT_FALSE(timer->canShowInterstitial());
  adsReady = true;
  EXPECT_TRUE(timer->canShowInterstitial());
  // The game is Idle, which is not among the configured gameplay and fight states. Fighting is, so
  // the next check turns true.
  EXPECT_FALSE(timer->isCounting());
  g.playingState = PlayingState::Fighting;
  EXPECT_TRUE(timer->isCounting());
  // Back to the menu state, which the app-open ad at the end of the test needs.
  g.playingState = PlayingState::Idle;
  timer->showInterstitial("AFK Interstitial");
  EXPECT_EQ(interstitials, std::vector<std::string>{"AFK Interstitial"});
  EXPECT_TRUE(g.TournamentTabDictInited());
  // Levels 2 to 4 were not configured and are listed with 0, so the map has an entry for each of
  // the five levels.
  EXPECT_EQ(g.TornamentTabLevelToUnlockDict(),
            (std::map<int, int>{{1, 4}, {2, 0}, {3, 0}, {4, 0}, {5, 12}}));
  // Still waiting for the save.
  EXPECT_FALSE(g.IsReady());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PrefKeys::kUseGdpr));

  AddSaveManager();
  Step(3);
  EXPECT_TRUE(g.IsReady());
  EXPECT_EQ(appOpenShown, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kUseGdpr), 1);
}

TEST_F(GameManagerTest, TheGdprPreferenceIsWrittenOnlyOnce) {
  // A stored 0 that contradicts the GDPR region below: if start-up wrote the preference again, it
  // would become 1.
  engine::PlayerPrefs::SetInt(PrefKeys::kUseGdpr, 0);
  static_cast<engine::LocalPrivacy&>(engine::Services::Privacy()).SetGdprRegion(true);
  int appOpenShown = 0;
  Hooks().appOpenAdsEnabled = [] { return true; };
  Hooks().showAppOpenAdIfReady = [&appOpenShown] { ++appOpenShown; };
  GameManager& g = AddGameManager();
  // An app-open ad is only shown over the menu.
  g.playingState = PlayingState::Playing;
  AddSaveManager();
  Step(3);
  EXPECT_TRUE(g.IsReady());
  // The default of -1 tells a missing key from the stored 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kUseGdpr, -1), 0);
  EXPECT_EQ(appOpenShown, 0);
}

}  // namespace
}  // namespace deckrunner
