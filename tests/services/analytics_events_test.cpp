/*
 * Drives the game state and the analytics component and compares the lines that reach the
 * recording services, names and values included. Most tests call an event method and take the
 * lines at once; those about the run start and the clocks step frames instead, since the component
 * notices these changes while it updates. Each line reads as the kind of event, its name and its
 * value, and taking the lines empties the record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics_fixture.h"

namespace deckrunner {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts on level 7, so a 7 in an expected line is the level and a 6 is the count of levels before
// it.
class AnalyticsEvents : public testing::AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    analytics_ = &LaunchAndStep(kFirstDay);
    game().levelNo = 7;
    // Throws away what the launch itself sent, so the tests begin with an empty record.
    Take();
  }
  GameManager& game() { return *GameManager::instance; }
  Analytics& analytics() { return *analytics_; }

 private:
  // Owned by the world, not by the fixture; set again for each test.
  Analytics* analytics_ = nullptr;
};

// Rounding differs between events. A fight of 2.5 seconds is sent as 3, while earnings of 62.5 go
// to the even 62. A fight of 0.3 seconds rounds to zero and leaves nothing after the last colon.
// Held money is not rounded, so 1e12f appears as 999999995904, the nearest value a float can hold.
TEST_F(AnalyticsEvents, NamesBuiltFromTheGameState) {
  struct Case {
    const char* what;
    std::function<void(GameManager&, Analytics&)> act;
    std::vector<std::string> sent;
  } cases[] = {
      {"first launch",
       [](GameManager&, Analytics& a) { a.FirstTimeLaunch(); },
       {"design GameLaunched = 0"}},
      {"battle prompt",
       [](GameManager&, Analytics& a) { a.BattlePrompt(); },
       {"design EOL_Suggested7 = 0"}},
      {"fight start",
       [](GameManager&, Analytics& a) { a.EOLStarted(); },
       {"design EOL_Start:7 = 0"}},
      {"short won fight",
       [](GameManager&, Analytics& a) { a.EOLCompleted(0.3f); },
       {"design EOL_Completed:7: = 0"}},
      {"won fight",
       [](GameManager&, Analytics& a) { a.EOLCompleted(12.6f); },
       {"design EOL_Completed:7:13 = 0"}},
      {"lost fight, a half second rounds up",
       [](GameManager&, Analytics& a) { a.EOLFailed(2.5f); },
       {"design EOL_Failed:7:3 = 0"}},
      {"battle start counts the levels before",
       [](GameManager&, Analytics& a) { a.BattleLevelStarted(); },
       {"design EOL_Start6 = 0"}},
      {"battle won",
       [](GameManager&, Analytics& a) { a.BattleFinish(true, 42); },
       {"design EOL_Completed:6 = 42"}},
      {"battle lost",
       [](GameManager&, Analytics& a) { a.BattleFinish(false, 9); },
       {"design EOL_Fail:6 = 9"}},
      {"money spent",
       [](GameManager&, Analytics& a) { a.PlayerSpendMoney("StartValueButton"); },
       {"design MoneyUsed:StartValueButton = 7"}},
      {"money held",
       [](GameManager&, Analytics& a) { a.PlayerTotalMoney(1234.5f); },
       {"design MoneySaved:$1234.5 = 7"}},
      {"a trillion held",
       [](GameManager&, Analytics& a) { a.PlayerTotalMoney(1e12f); },
       {"design MoneySaved:$999999995904 = 7"}},
      {"money earned, half to even",
       [](GameManager&, Analytics& a) { a.PlayerGetMoney("SellCard", 62.5f); },
       {"design MoneyEarned:SellCard:62 = 0"}},
      {"money earned rounds up",
       [](GameManager&, Analytics& a) { a.PlayerGetMoney("ChestRoom", 63.5f); },
       {"design MoneyEarned:ChestRoom:64 = 0"}},
      {"starting value keeps its fraction",
       [](GameManager&, Analytics& a) { a.CardStartingValue(32.4f); },
       {"design CardStartingValue:$32.4 = 7"}},
      {"tournament entry",
       [](GameManager&, Analytics& a) { a.TournamentAnalytics("Start"); },
       {"design Tournament:Start:6 = 0"}},
      {"tournament cards",
       [](GameManager&, Analytics& a) {
         // The numbers are joined with colons in the order given; the empty list in the next row
         // leaves just the prefix.
         a.TournamentCardAnalytics({12, 7, 30});
       },
       {"design Tournament:Power:12:7:30 = 0"}},
      {"no tournament cards",
       [](GameManager&, Analytics& a) { a.TournamentCardAnalytics({}); },
       {"design Tournament:Power: = 0"}},
      {"rewarded offer",
       [](GameManager&, Analytics& a) { a.SuggestRewardAdAnalytics("3 Battle Cards to Unlock"); },
       {"rewardedAdSuggested 3 Battle Cards to Unlock"}},
      {"level without gates",
       [](GameManager&, Analytics& a) { a.RunnerLevelCompleted(); },
       {"levelCompleted Level = 7", "design Runner:PositiveGates:0 = 7",
        "design Runner:NegativeGates:0 = 7"}},
      {"level with every kind of gate",
       [](GameManager& g, Analytics& a) {
         // Gates are sent as a percentage with halves going to the even number: 3 of 8 is 37.5 and
         // becomes 38, 1 of 8 is 12.5 and becomes 12.
         g.positiveGatesTriggered = 3;
         g.totalPositiveGates = 8;
         g.negativeGatesTriggered = 1;
         g.totalNegativeGates = 8;
         g.isLevelWithHandSkin = true;
         g.hasCollectedHandSkin = true;
         // Offered but not collected, which has to give "No" rather than no line at all. The
         // upgrade gate below is the same case.
         g.isLevelWithCardBackSkin = true;
         g.isLevelWithColorGate = true;
         g.hasPassedColorGate = true;
         g.isLevelWithUpgradeGate = true;
         a.RunnerLevelCompleted();
       },
       {"levelCompleted Level = 7", "design Runner:PositiveGates:38 = 7",
        "design Runner:NegativeGates:12 = 7", "design Runner:HandSkin:Yes = 7",
        "design Runner:CardBackSkin:No = 7", "design Runner:NewBackgroundGate:Yes = 7",
        "design Runner:NewCardGate:No = 0"}},
      {"collected skins and the upgrade gate passed, offered none of the others",
       [](GameManager& g, Analytics& a) {
         // Collected on a level that did not offer it: without isLevelWithHandSkin no hand skin
         // line may be sent, whatever this flag says.
         g.hasCollectedHandSkin = true;
         g.isLevelWithCardBackSkin = true;
         g.hasCollectedCardBackdSkin = true;
         g.isLevelWithUpgradeGate = true;
         g.hasPassedUpgradeGate = true;
         a.RunnerLevelCompleted();
       },
       {"levelCompleted Level = 7", "design Runner:PositiveGates:0 = 7",
        "design Runner:NegativeGates:0 = 7", "design Runner:CardBackSkin:Yes = 7",
        "design Runner:NewCardGate:Yes = 0"}},
  };
  for (const Case& c : cases) {
    // The rows share one game state, so what an earlier row set has to be cleared here. The zero
    // totals also cover a level without gates, which must send 0 instead of dividing by zero.
    game().positiveGatesTriggered = game().totalPositiveGates = 0;
    game().negativeGatesTriggered = game().totalNegativeGates = 0;
    game().isLevelWithHandSkin = game().hasCollectedHandSkin = false;
    game().isLevelWithCardBackSkin = game().hasCollectedCardBackdSkin = false;
    game().isLevelWithColorGate = game().hasPassedColorGate = false;
    game().isLevelWithUpgradeGate = game().hasPassedUpgradeGate = false;
    c.act(game(), analytics());
    EXPECT_EQ(Take(), c.sent) << c.what;
  }
}

// Completing level 10 twice sends the milestone twice, to attribution and to design each time:
// nothing remembers that it was already reached. Level 11 shows that not every level is a
// milestone.
TEST_F(AnalyticsEvents, LevelMilestoneEveryTimeTheLevelIsCompleted) {
  game().levelNo = 10;
  analytics().RunnerLevelCompleted();
  analytics().RunnerLevelCompleted();
  std::vector<std::string> milestones;
  // The ordinary completion lines are sent as well, so only the milestone lines are kept for the
  // comparison.
  for (const auto& line : Take())
    if (line.find("Level_achieved_") != std::string::npos) milestones.push_back(line);
  EXPECT_THAT(milestones, ElementsAre("attribution Level_achieved_10", "design Level_achieved_10",
                                      "attribution Level_achieved_10", "design Level_achieved_10"));
  game().levelNo = 11;
  analytics().RunnerLevelCompleted();
  for (const auto& line : Take()) EXPECT_EQ(line.find("Level_achieved_"), std::string::npos);
}

// The event goes out inside SetIsEol(), with no frame in between. Only the first line is compared
// because the gate lines follow it.
TEST_F(AnalyticsEvents, ReachingTheEndZoneSendsTheCompletedLevel) {
  game().SetIsEol(true);
  EXPECT_EQ(Take().front(), "levelCompleted Level = 7");
}

// The level passed to the call picks the name, not the card's current level: with level 1 current,
// 2 gives Epic and 0 gives Common.
TEST_F(AnalyticsEvents, CardEventsNameTheCurrentCardByItsSavedName) {
  CurrentCard({"Common", "Rare", "Epic"}, 1);
  analytics().CardAnalytics("CardSelling", 2);
  analytics().CardAnalytics("CardUnlock", 0);
  EXPECT_THAT(Take(),
              ElementsAre("design CardSelling:zelk_Epic = 7", "design CardUnlock:zelk_Common = 7"));
}

// With one level only index 0 exists, so both 1 and -1 are out of range. The event is dropped and
// the log says why.
TEST_F(AnalyticsEvents, CardEventOfALevelTheCardDoesNotHaveIsNotSent) {
  CurrentCard({"Common"}, 0);
  analytics().CardAnalytics("CardKeeping", 1);
  analytics().CardAnalytics("CardKeeping", -1);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_NE(log().find("has no level 1"), std::string::npos) << log();
  // Even a valid index sends nothing when the game has no card data.
  game().gameCardData.reset();
  analytics().CardAnalytics("CardKeeping", 0);
  EXPECT_THAT(Take(), IsEmpty());
}

// The component watches hasStarted and reacts to the change, not to the value, so three frames of
// a running game still send one pair of lines.
TEST_F(AnalyticsEvents, RunStartSendsTheLevelAndTheSelectedCardOncePerRun) {
  CurrentCard({"Common", "Rare", "Epic"}, 1);
  game().SetHasStarted(true);
  Step(3);
  EXPECT_THAT(Take(), ElementsAre("levelStarted Level = 7", "design CardSelected:zelk_Rare = 7"));

  game().SetHasStarted(false);
  // The lowered flag has to last for a frame. Raised again before that, the component would see no
  // change and miss the second run.
  Step();
  game().levelNo = 8;
  game().SetHasStarted(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("levelStarted Level = 8", "design CardSelected:zelk_Rare = 8"));
}

// timeSinceLastVideoAd runs on scaled time, so slow motion slows it and a pause stops it.
// sessionTime follows the real clock through both.
TEST_F(AnalyticsEvents, ClocksFollowRealAndScaledTime) {
  game().timeSinceLastVideoAd = 0;
  world().time().timeScale = 0.5f;
  // Sixty frames are one real second, which at half speed adds 0.5 to the ad timer.
  Step(60);
  EXPECT_NEAR(game().timeSinceLastVideoAd, 0.5f, 1e-3f);
  EXPECT_NEAR(game().sessionTime, world().time().realtimeSinceStartup, 1e-3);
  world().time().timeScale = 0;
  // Half a second of real time at scale 0: the ad timer keeps its 0.5 while the session time moves
  // on.
  Step(30);
  EXPECT_NEAR(game().timeSinceLastVideoAd, 0.5f, 1e-3f);
  EXPECT_NEAR(game().sessionTime, world().time().realtimeSinceStartup, 1e-3);
}

// A second copy that stayed would send every event twice. It has to remove its whole object and
// leave the instance pointer on the first.
TEST_F(AnalyticsEvents, ASecondCopyStepsAsideAndSendsNothing) {
  Analytics& first = analytics();
  {
    engine::World::SpawnScope scope(world());
    world().CreateObject("Analytics 2").AddComponent<Analytics>();
  }
  // Gives the copy frames in which to remove itself and, were it still active, to send launch
  // events that the last check would catch.
  Step(3);
  EXPECT_EQ(Analytics::instance.get(), &first);
  EXPECT_EQ(world().Find("Analytics 2"), nullptr);
  EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace deckrunner
