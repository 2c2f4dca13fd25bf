/*
 * Drives the idle timer through simulated time: with the settings {enabled, 5, 5} it waits five
 * idle seconds, counts down five more and then asks for an interstitial. The fixture hands the
 * manager callbacks tied to its own fields, so a test flips interstitialReady or stateAllows and
 * reads the requested placements from shown. Run moves the clock and collects the countdown texts.
 * The last test covers the time scale, which focus loss and open ads set to zero and which must
 * come back to its earlier value.
 */
#include "services/inactivity_timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/input/input.h"
#include "platform/services/services.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

class InactivityTimerTest : public testing::CoreTest {
 protected:
  // The lambdas read the fixture's fields when they are called, so they see a flag's current value
  // and not its value at the time of Start.
  PlayerAFKManager& Start(bool enabled = true) {
    PlayerAFKManager& afk = SpawnPlayerAFKManager(world());
    Step();
    afk.Initialize(
        {enabled, 5, 5}, [this] { return interstitialReady; }, [this] { return stateAllows; },
        [this](const std::string& placement) { shown.push_back(placement); });
    return afk;
  }
  // Runs `seconds` of real time in frames of 1/10 s, noting every countdown text that shows.
  void Run(PlayerAFKManager& afk, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count, so 9.8 s gives 98 frames even
    // if the product lands just below 98.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) {
      world().Step(0.1f);
      // A text is noted when it differs from the last one, so the many frames of "Ads in 5" leave
      // a single entry.
      if (afk.countdownUi->activeSelf() &&
          (texts.empty() || texts.back() != afk.countdownText->text))
        texts.push_back(afk.countdownText->text);
    }
  }

  bool interstitialReady = true;
  bool stateAllows = true;
  std::vector<std::string> shown;
  std::vector<std::string> texts;
};

TEST_F(InactivityTimerTest, CountsDownFromFiveAfterFiveIdleSecondsAndShowsTheInterstitial) {
  PlayerAFKManager& afk = Start();
  Run(afk, 9.8f);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(afk.countdownUi->activeSelf());
  // 9.8 s stops just short of 5 + 5 = 10 s and this run ends at 10.2 s, which leaves the restarted
  // timer at about 0.2 s.
  Run(afk, 0.4f);
  EXPECT_EQ(shown, std::vector<std::string>{"AFK IS"});
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Ads in 5", "Ads in 4", "Ads in 3", "Ads in 2", "Ads in 1"}));
  EXPECT_FALSE(afk.countdownUi->activeSelf());
  EXPECT_LT(afk.currentAfkTimer, 0.5f) << "the count starts again after the ad";
}

TEST_F(InactivityTimerTest, ATouchDuringTheCountdownHidesItAndRestartsTheCountFromZero) {
  PlayerAFKManager& afk = Start();
  Run(afk, 7);
  ASSERT_TRUE(afk.countdownUi->activeSelf());
  auto& input = world().Module<engine::Input>();
  input.PointerDown(0, {100, 100});
  Run(afk, 0.2f);
  EXPECT_FALSE(afk.countdownUi->activeSelf());
  EXPECT_EQ(afk.currentAfkTimer, 0);
  input.PointerUp(0, {100, 100});
  Run(afk, 9.5f);
  EXPECT_TRUE(shown.empty()) << "ten seconds after the touch at the earliest";
  // The count since the touch goes from about 9.5 s to 10.5 s here and so passes the ten seconds.
  Run(afk, 1);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(InactivityTimerTest, NoCountdownWithoutAReadyInterstitialInAStateThatForbidsItOrWhenOff) {
  struct Case {
    bool ready;
    bool allows;
    bool enabled;
  };
  // Each case switches off one of the three conditions, and 12 s is long enough for an ad if that
  // condition were ignored.
  for (Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
    interstitialReady = c.ready;
    stateAllows = c.allows;
    PlayerAFKManager& afk = Start(c.enabled);
    Run(afk, 12);
    EXPECT_FALSE(afk.countdownUi->activeSelf());
    EXPECT_TRUE(shown.empty());
    Fresh();
  }
}

TEST_F(InactivityTimerTest, TimeStopsWhileAnAdIsOpenAndComesBackToWhatItWasBeforeTheFirstPause) {
  PlayerAFKManager& afk = Start();
  // A scale of 0.5 tells a restored value from a plain reset to 1. The ad opens while the scale is
  // already 0, so this second pause must not overwrite the remembered 0.5.
  world().time().timeScale = 0.5f;
  world().SetApplicationFocus(false);
  EXPECT_EQ(world().time().timeScale, 0);
  engine::Services::Ads().interstitialShown.Invoke("Level End");
  EXPECT_EQ(world().time().timeScale, 0);
  Run(afk, 8);
  EXPECT_EQ(afk.currentAfkTimer, 0) << "no count while frozen";
  engine::Services::Ads().interstitialClosed.Invoke("Level End");
  EXPECT_EQ(world().time().timeScale, 0.5f);
  world().SetApplicationFocus(true);
  EXPECT_EQ(world().time().timeScale, 0.5f);

  engine::Services::Ads().rewardedShown.Invoke("Upgrade");
  EXPECT_EQ(world().time().timeScale, 0);
  engine::Services::Ads().rewardedClosed.Invoke("Upgrade", true);
  EXPECT_EQ(world().time().timeScale, 0.5f);

  // A game paused by someone else counts nothing and is not restarted by a focus gain.
  world().time().timeScale = 0;
  world().SetApplicationFocus(true);
  Run(afk, 12);
  EXPECT_EQ(world().time().timeScale, 0);
  EXPECT_EQ(afk.currentAfkTimer, 0);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace deckrunner
