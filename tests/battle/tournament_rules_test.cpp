/*
 * Checks the tournament's numbers and texts on a bare GameManager, without a scene. Fees and
 * prizes come in two modes, a single run of five rounds and separately paid stages, chosen by
 * tournament_progression. The remaining tests cover the consolation for a lost round, the ads
 * between rounds, the rounds that are set to be lost, and the labels of stages and rounds. Rounds
 * count from 0, so the final is round 4.
 */
#include "battle/tournament_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/game_manager.h"

namespace deckrunner {
namespace {

using tournament_rules::Consolation;
using tournament_rules::EntryFee;
using tournament_rules::RoundPrize;

TEST(TournamentRules, SingleRunFeesAndPrizesGrowWithBattlesFinished) {
  GameManager game;
  EXPECT_FLOAT_EQ(EntryFee(game, 0), 50);
  const std::vector<float> fresh = {35, 65, 135, 265, 500};
  for (int r = 0; r < 5; ++r)
    EXPECT_FLOAT_EQ(RoundPrize(game, r), fresh[static_cast<std::size_t>(r)]);
  // In a single run everything scales with battles finished plus one, here 5: the fee is 50 x 5 =
  // 250 and the final pays 500 x 5 = 2500.
  game.battlesLevelNo = 4;
  EXPECT_FLOAT_EQ(EntryFee(game, 3), 250);
  const std::vector<float> later = {175, 325, 675, 1325, 2500};
  for (int r = 0; r < 5; ++r)
    EXPECT_FLOAT_EQ(RoundPrize(game, r), later[static_cast<std::size_t>(r)]);
  // A round outside 0 to 4 has no prize.
  EXPECT_FLOAT_EQ(RoundPrize(game, 5), 0);
  EXPECT_FLOAT_EQ(RoundPrize(game, -1), 0);
  game.game_values_multiplier = 3;
  // The multiplier comes on top: 2500 x 3.
  EXPECT_FLOAT_EQ(RoundPrize(game, 4), 7500);
}

TEST(TournamentRules, StagesHaveTheirOwnFeesAndRewards) {
  GameManager game;
  // Each stage now has its own fixed fee and reward.
  game.tournament_progression = true;
  const std::vector<float> fees = {20, 35, 60, 100, 150};
  const std::vector<float> rewards = {100, 150, 350, 900, 1100};
  for (int r = 0; r < 5; ++r) {
    EXPECT_FLOAT_EQ(EntryFee(game, r), fees[static_cast<std::size_t>(r)]);
    EXPECT_FLOAT_EQ(RoundPrize(game, r), rewards[static_cast<std::size_t>(r)]);
  }
  // A stored stage past the final is offered the final again.
  EXPECT_FLOAT_EQ(EntryFee(game, 5), 150);
}

TEST(TournamentRules, ConsolationAddsToThePrizeWon) {
  GameManager game;
  // The last argument is the prize already won. The lost round's own prize is added to it, so a
  // loss in round 0 still gives 0 + 35.
  EXPECT_FLOAT_EQ(Consolation(game, 0, 0), 35);
  // Round 2 lost after rounds 0 and 1 were won: 65 + 135.
  EXPECT_FLOAT_EQ(Consolation(game, 2, RoundPrize(game, 1)), 200);
  EXPECT_FLOAT_EQ(Consolation(game, 1, 35), 35 + 65);
  EXPECT_FLOAT_EQ(Consolation(game, 3, 135), 135 + 265);
  // The final lost keeps the semi-final's prize: never more than winning the final.
  EXPECT_FLOAT_EQ(Consolation(game, 4, 265), 265);
  // Adding the final's own prize would give 265 + 500 = 765, more than the 500 for winning it.
  EXPECT_LE(Consolation(game, 4, RoundPrize(game, 3)), RoundPrize(game, 4));
}

TEST(TournamentRules, InterstitialBetweenRounds) {
  GameManager game;
  // Placement 1, no timer: only before the fourth round.
  std::vector<bool> shown;
  for (int round = 0; round < 6; ++round)
    shown.push_back(tournament_rules::ShowsInterstitial(game, round, 1000));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, false}));
  struct Case {
    int placement, round;
    bool shown;
  };
  // The same round gives different answers under different placements: round 1 has an ad under 2
  // but not under 1, round 2 under 4 but not under 3.
  for (const Case& c : std::vector<Case>{{2, 1, true},
                                         {1, 1, false},
                                         {4, 2, true},
                                         {3, 2, false},
                                         {2, 3, false},
                                         {1, 4, false},
                                         {2, 4, true}}) {
    game.tournament_is_placement = c.placement;
    EXPECT_EQ(tournament_rules::ShowsInterstitial(game, c.round, 0), c.shown)
        << c.placement << " " << c.round;
  }
  // During the first tournament the placement is set aside. Placement 4 showed an ad in round 2
  // above, but now only round 3 has one.
  game.first_tournament_is = true;
  game.tournament_is_placement = 4;
  EXPECT_FALSE(tournament_rules::ShowsInterstitial(game, 2, 0));
  EXPECT_TRUE(tournament_rules::ShowsInterstitial(game, 3, 0));
  game.battlesLevelNo = 2;
  // With the timer on, the time passed decides instead of the round. 39 falls short of the
  // interval of 40, and 40 reaches it.
  game.timer_tournament_is = true;
  game.battle_interstitial = true;
  game.levelNo = 12;
  game.is_timer__lvlten = 40;
  EXPECT_FALSE(tournament_rules::ShowsInterstitial(game, 3, 39));
  EXPECT_FLOAT_EQ(game.interstitial_interval, 40);
  EXPECT_TRUE(tournament_rules::ShowsInterstitial(game, 1, 40));
}

TEST(TournamentRules, ForcedLossRounds) {
  GameManager game;
  EXPECT_FALSE(tournament_rules::IsForcedLossRound(game, 3, "semi-final", false));
  // Without this switch no round is forced. With it, the default covers the semi-final but not the
  // final, and a true last argument lifts the rule.
  game.tournament_fail_rate = true;
  EXPECT_TRUE(tournament_rules::IsForcedLossRound(game, 3, "semi-final", false));
  EXPECT_FALSE(tournament_rules::IsForcedLossRound(game, 4, "final", false));
  EXPECT_FALSE(tournament_rules::IsForcedLossRound(game, 3, "semi-final", true));
  EXPECT_FALSE(tournament_rules::IsForcedLossRound(game, 2, "quarter", false));
  // Extends the rule to the final.
  game.tournament_fail_round = "both";
  EXPECT_TRUE(tournament_rules::IsForcedLossRound(game, 4, "final", false));
  // The start level counts from 1 and the finished battles from 0, so start level 3 takes effect
  // once two battles are finished.
  game.tournament_fail_start_level = 3;
  game.battlesLevelNo = 1;
  EXPECT_FALSE(tournament_rules::IsForcedLossRound(game, 4, "final", false));
  game.battlesLevelNo = 2;
  EXPECT_TRUE(tournament_rules::IsForcedLossRound(game, 4, "final", false));
}

TEST(TournamentRules, StageTabTexts) {
  const std::map<int, int> unlock = {{1, 0}, {2, 5}, {3, 8}, {4, 12}, {5, 20}};
  // Stage 3 opens at level 8. At level 6 stage 2 is already open, since it needs 5, so the tab
  // names the level. At level 4 stage 2 is still closed and the tab says just LOCKED.
  EXPECT_EQ(tournament_rules::StageTab(3, 6, unlock, "QUARTER").text, "UNLOCK AT LEVEL 8");
  EXPECT_TRUE(tournament_rules::StageTab(3, 6, unlock, "QUARTER").locked);
  EXPECT_EQ(tournament_rules::StageTab(3, 4, unlock, "QUARTER").text, "LOCKED");
  EXPECT_EQ(tournament_rules::StageTab(3, 8, unlock, "QUARTER").text, "QUARTER");
  EXPECT_FALSE(tournament_rules::StageTab(3, 8, unlock, "QUARTER").locked);
  EXPECT_EQ(tournament_rules::StageTab(1, 1, unlock, "LAST 32").text, "LAST 32");
}

TEST(TournamentRules, RoundNames) {
  EXPECT_EQ(tournament_rules::RoundName(0), "last 32");
  EXPECT_EQ(tournament_rules::RoundName(3), "semi-final");
  EXPECT_EQ(tournament_rules::RoundName(4), "final");
  // Past the final the name is empty.
  EXPECT_EQ(tournament_rules::RoundName(5), "");
}

}  // namespace
}  // namespace deckrunner
