/*
 * Checks when the "no internet" popup opens and how it closes, using a simulated network that
 * starts out unreachable. Launch spawns the popup and gives it two fakes, one for its settings and
 * one for the gameplay it may stop. The test keeps both through shared pointers and can change
 * them while the popup runs. Level changes and button presses are made by calling the popup's
 * handlers directly, and frames are stepped to let its checks finish.
 */
#include "services/forced_internet_popup.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "platform/services/network.h"
#include "platform/services/services.h"
#include "platform/storage/player_prefs.h"

namespace deckrunner {
namespace {

// The getters read the fields on each call, so a test can change a setting after launch and the
// popup sees it at its next query. The defaults describe a popup that shows once, from level 2 on.
struct Settings : IForceInternetPopupConfig {
  bool enabled = true;
  int startAtLevel = 2;
  int checkMode = kCheckOnce;
  int levelsInterval = 1;
  int checkTimer = 30;
  bool stopGameplay = false;
  bool showAtLaunch = false;
  bool forceStableConnection = true;
  bool Enabled() const override { return enabled; }
  int StartAtLevel() const override { return startAtLevel; }
  int CheckMode() const override { return checkMode; }
  int LevelsInterval() const override { return levelsInterval; }
  int CheckTimer() const override { return checkTimer; }
  bool StopGameplay() const override { return stopGameplay; }
  bool ShowAtLaunch() const override { return showAtLaunch; }
  bool ForceStableConnection() const override { return forceStableConnection; }
};

struct Gameplay : IForceInternetPopupStopGameplayBehaviour {
  bool inGameplay = false;
  int stops = 0;
  int resumes = 0;
  bool IsInGameplay() const override { return inGameplay; }
  void Stop() override { ++stops; }
  void Resume() override { ++resumes; }
  // Counted together with Stop, so `stops` grows with each frame in which the popup holds the
  // game.
  void UpdatePause() override { ++stops; }
};

class ForcedInternetPopupTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The launch state is static and would otherwise carry over from the test before.
    UIForceInternetPopup::ResetLaunch();
    network = &engine::Services::InstallNetwork(
        std::make_unique<engine::LocalNetwork>(engine::NetworkReachability::NotReachable));
  }
  UIForceInternetPopup& Launch() {
    // Some tests launch more than once, so the static state is cleared here too, before the popup
    // exists.
    UIForceInternetPopup::ResetLaunch();
    engine::World::SpawnScope scope(world());
    UIForceInternetPopup& popup = SpawnForceInternetPopup(world());
    popup.config = settings;
    popup.stopGameplayBehaviour = gameplay;
    return popup;
  }
  // Enters each level with the popup closed again after it opened; returns where it opened.
  std::vector<int> OpenedAt(UIForceInternetPopup& popup, int from, int to) {
    std::vector<int> levels;
    for (int level = from; level <= to; ++level) {
      popup.OnEnteredLevel(level);
      if (popup.IsOpened()) levels.push_back(level);
      // Closing is called for each level, open or not. Without it the popup would stay up and the
      // following levels would be listed as well. The handler works even while the close button is
      // hidden.
      popup.OnCloseClicked();
    }
    return levels;
  }

  std::shared_ptr<Settings> settings = std::make_shared<Settings>();
  std::shared_ptr<Gameplay> gameplay = std::make_shared<Gameplay>();
  engine::LocalNetwork* network = nullptr;
};

TEST_F(ForcedInternetPopupTest, OnceModeShowsOneTimeEverAndNeverOnALaterStart) {
  UIForceInternetPopup* popup = &Launch();
  Step();
  EXPECT_EQ(OpenedAt(*popup, 1, 6), std::vector<int>{2});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(UIForceInternetPopup::kHasShownAtLeastOnce), 1);
  Relaunch();
  // Showing at launch is switched on as well, to prove that the stored flag outranks it.
  settings->showAtLaunch = true;
  popup = &Launch();
  Step();
  EXPECT_TRUE(OpenedAt(*popup, 7, 9).empty());
}

TEST_F(ForcedInternetPopupTest, LevelModeChecksEveryFewLevelsAndAlwaysAtTheStartLevel) {
  settings->checkMode = kCheckLevel;
  settings->levelsInterval = 3;
  settings->startAtLevel = 5;
  UIForceInternetPopup& popup = Launch();
  Step();
  // Checks fall on the start level and every third one after it: 5, 8 and 11.
  EXPECT_EQ(OpenedAt(popup, 1, 12), (std::vector<int>{5, 8, 11}));
  // Entering the start level again opens the popup again, so the interval does not depend on the
  // level of the last check.
  EXPECT_EQ(OpenedAt(popup, 5, 5), std::vector<int>{5});
  // Connected: the check finds the internet and nothing shows.
  network->SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // Levels 14, 17 and 20 would be due for a check, so the connection alone keeps the popup closed.
  EXPECT_TRUE(OpenedAt(popup, 14, 20).empty());
}

TEST_F(ForcedInternetPopupTest, TryAgainClosesOnlyWithAConnectionWhenAStableOneIsRequired) {
  for (bool stable : {true, false}) {
    settings->forceStableConnection = stable;
    UIForceInternetPopup& popup = Launch();
    Step();
    popup.OnEnteredLevel(2);
    ASSERT_TRUE(popup.IsOpened());
    // The close button is offered only when a stable connection is not required.
    EXPECT_EQ(popup.closeButton->activeSelf(), !stable);
    popup.OnTryAgainClicked();
    Step();
    EXPECT_TRUE(popup.checking());
    EXPECT_FALSE(popup.noConnectionPanel->activeSelf());
    // The check runs over many frames, and 70 are enough to outlast it.
    for (int i = 0; i < 70; ++i) Step();
    EXPECT_FALSE(popup.checking());
    // Still offline, the popup stays when a stable connection is required and closes when it is
    // not.
    EXPECT_EQ(popup.IsOpened(), stable) << "stable " << stable;
    if (stable) {
      network->SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
      popup.OnTryAgainClicked();
      for (int i = 0; i < 70; ++i) Step();
      EXPECT_FALSE(popup.IsOpened());
    }
    EXPECT_GE(engine::PlayerPrefs::GetInt(UIForceInternetPopup::kTryAgainCount), 1);
    // The popup in once mode leaves a stored flag, so the second pass needs a fresh state to open
    // it again. The offline network is then installed anew and the pointer renewed.
    Fresh();
    network = &engine::Services::InstallNetwork(
        std::make_unique<engine::LocalNetwork>(engine::NetworkReachability::NotReachable));
  }
}

TEST_F(ForcedInternetPopupTest, TimerChecksWaitOutGameplayUnlessTheyMayStopItAndThenResumeIt) {
  settings->checkMode = kCheckTimer;
  settings->checkTimer = 2;
  gameplay->inGameplay = true;
  UIForceInternetPopup& popup = Launch();
  Step();
  popup.OnEnteredLevel(3);
  // 240 frames go well past the timer of 2 seconds, so only the gameplay holds the check back.
  for (int i = 0; i < 60 * 4; ++i) Step();
  EXPECT_FALSE(popup.IsOpened()) << "no timer check during gameplay";
  settings->stopGameplay = true;
  // The check is already overdue, so a single frame after allowing the stop is enough to open the
  // popup.
  Step();
  ASSERT_TRUE(popup.IsOpened());
  EXPECT_TRUE(popup.stopGameplayWhenOpened());
  Step(5);
  EXPECT_GE(gameplay->stops, 5) << "held stopped every frame";
  popup.OnCloseClicked();
  // However many frames the game was held, it is resumed exactly once.
  EXPECT_EQ(gameplay->resumes, 1);
  EXPECT_FALSE(popup.stopGameplayWhenOpened());
}

// The modes are bit flags, so several can be combined, and empty or repeated pieces change
// nothing. Pieces are compared with case and blanks: in "Once, level" neither "Once" nor " level"
// matches, which leaves no mode.
TEST(ForcedInternetCheckModeTest, ReadsExactPiecesBetweenCommas) {
  EXPECT_EQ(ParseForceInternetCheckMode("once"), kCheckOnce);
  EXPECT_EQ(ParseForceInternetCheckMode("level,timer"), kCheckLevel | kCheckTimer);
  EXPECT_EQ(ParseForceInternetCheckMode("once,,level,once"), kCheckOnce | kCheckLevel);
  EXPECT_EQ(ParseForceInternetCheckMode("Once, level"), kCheckNone);
  EXPECT_EQ(ParseForceInternetCheckMode(""), kCheckNone);
}

}  // namespace
}  // namespace deckrunner
