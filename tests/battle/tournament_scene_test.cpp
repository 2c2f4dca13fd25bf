/*
 * Plays tournaments from the entry button to the payout, passing through the runner scene and the
 * battle scene as a player would. Enter pays the fee and waits for the first battle, PlayRound
 * wins or loses a battle and waits for the tournament panel, and the test then taps the next
 * button on that panel. Currency starts at 1000, so each final amount is 1000 less the fee plus
 * the payout. Most tests play a single run, and the last one plays a separate stage.
 */
#include <gtest/gtest.h>

#include "battle/battle_scene_fixture.h"
#include "battle/tournament_rules.h"
#include "core/game_hooks.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/reward_receivers.h"

namespace deckrunner::testing {
namespace {

constexpr const char* kPanel = "Battle Tournament/Tournament Canvas/Tournament Panel";

class TournamentSceneTest : public BattleSceneTest {
 protected:
  // The test's own configure runs after the defaults, so it can switch the mode. One finished
  // battle doubles the single-run amounts: the fee is 50 x 2 = 100.
  void Enter(const std::function<void(GameManager&)>& configure = {}) {
    Begin([&](GameManager& g) {
      g.battle_version = 3;
      g.battlesLevelNo = 1;
      g.levelNo = 5;
      if (configure) configure(g);
    });
    game().SetCurrency(1000);
    SpawnTournament(world());
    // Goes straight to the battle scene in place of a loading screen.
    Hooks().showBattleLoadingScreen = [this] { world().LoadScene("Battle Scene"); };
    Hooks().unlockedCardsOfGameCardType = [] { return 6; };
    world().LoadScene("Runner Scene Old Ui");
    Step(2);
    tournament().OpenTournament();
    Step(2);
    // Read before the tap on the entry button, which charges it.
    fee_ = tournament().enteryPrice;
    Tap(std::string(kPanel) + "/Entery Button");
    Step(2);
    ASSERT_EQ(world().activeSceneName(), "Battle Scene");
    ASSERT_TRUE(RunUntil([this] { return battle().isInputEnabled; }));
  }

  // Plays the current round to its end, winning or losing every battle round.
  void PlayRound(bool win) {
    // The controller is tested first, because it may not exist yet while the battle scene is being
    // loaded, and battle() dereferences it.
    ASSERT_TRUE(RunUntil([this] { return BattleController::instance && battle().isInputEnabled; }));
    SetNpcPowers(win ? 0 : 999);
    PlayOut();
    // The round is over for the test once the tournament panel is back on screen.
    ASSERT_TRUE(RunUntil([this] { return tournament().tournamentPanel->activeInHierarchy(); }));
  }

  BattleTournament& tournament() { return *BattleTournament::instance; }
  float fee_ = 0;
};

TEST_F(TournamentSceneTest, ASingleRunPlayedToTheFinalPaysTheFinalPrizeAndTheHeirloom) {
  Enter();
  EXPECT_FLOAT_EQ(fee_, 100);
  EXPECT_FLOAT_EQ(game().Currency(), 900);
  EXPECT_EQ(game().battleCards.size(), 3u) << "the strongest owned cards play without a pick";
  // The base prizes 35, 65, 135, 265 and 500, doubled.
  const std::vector<float> prizes = {70, 130, 270, 530, 1000};
  for (int round = 0; round < 5; ++round) {
    PlayRound(true);
    EXPECT_FLOAT_EQ(tournament().winningAmount, prizes[static_cast<std::size_t>(round)]) << round;
    if (round < 4) {
      // A win moves the player to the next round at once, before the button is tapped.
      EXPECT_EQ(tournament().playerRound(), round + 1);
      EXPECT_EQ(tournament().roundName, tournament_rules::RoundName(round + 1));
      Tap(std::string(kPanel) + "/Win Choices Panel/Next Round Button");
      Step(2);
      EXPECT_EQ(world().activeSceneName(), "Battle Scene");
    }
  }
  ASSERT_TRUE(tournament().isNewCardAvailable);
  // The offered card is noted before the claim, so that the check at the end can find it.
  const int type = tournament().cardType;
  const int id = tournament().cardId;
  const int level = tournament().cardLevel;
  Tap(std::string(kPanel) + "/Tournament Claim Button");
  ASSERT_TRUE(RunUntil([this] { return world().activeSceneName() == "Runner Scene Old Ui"; }));
  // Only the last prize is paid, not the sum of all five.
  EXPECT_FLOAT_EQ(game().Currency(), 900 + 1000);
  // The whole tournament counts as one finished battle.
  EXPECT_EQ(game().battlesLevelNo, 2);
  EXPECT_TRUE(VariablesExtensions::GetCardType(*cards().CardAt(type, id))
                  .cardsUnlocked[static_cast<std::size_t>(level)]);
}

TEST_F(TournamentSceneTest, TakingThePrizeAfterTheSemiFinalIsNoWonFinal) {
  Enter();
  for (int round = 0; round < 4; ++round) {
    PlayRound(true);
    // After the fourth win the next round is not started, so the player leaves with the
    // semi-final's prize.
    if (round < 3) Tap(std::string(kPanel) + "/Win Choices Panel/Next Round Button");
  }
  // The round already reads 4, the index of the final, although the final was never played. The
  // number alone must not count as a won final.
  EXPECT_EQ(tournament().playerRound(), 4);
  const int type = tournament().cardType;
  const int id = tournament().cardId;
  const int level = tournament().cardLevel;
  Tap(std::string(kPanel) + "/Win Choices Panel/Win Claim Button");
  ASSERT_TRUE(RunUntil([this] { return world().activeSceneName() == "Runner Scene Old Ui"; }));
  // The prize is 265 x 2 = 530, and the offered card stays locked.
  EXPECT_FLOAT_EQ(game().Currency(), 900 + 530);
  EXPECT_FALSE(VariablesExtensions::GetCardType(*cards().CardAt(type, id))
                   .cardsUnlocked[static_cast<std::size_t>(level)]);
}

TEST_F(TournamentSceneTest, ALostRoundPaysItsConsolation) {
  Enter();
  PlayRound(true);
  Tap(std::string(kPanel) + "/Win Choices Panel/Next Round Button");
  PlayRound(true);
  Tap(std::string(kPanel) + "/Win Choices Panel/Next Round Button");
  PlayRound(false);
  // Round 2 is lost with 130 already won, and its own prize of 135 x 2 = 270 is added.
  EXPECT_FLOAT_EQ(tournament().winningAmount, 130 + 270);
  // A single run offers no revival.
  EXPECT_FALSE(Tappable(std::string(kPanel) + "/Lose Choices Panel/Revive Button"));
  Tap(std::string(kPanel) + "/Lose Choices Panel/Lose Claim Button");
  ASSERT_TRUE(RunUntil([this] { return world().activeSceneName() == "Runner Scene Old Ui"; }));
  EXPECT_FLOAT_EQ(game().Currency(), 900 + 400);
}

TEST_F(TournamentSceneTest, LosingTheFinalKeepsTheSemiFinalPrize) {
  Enter();
  for (int round = 0; round < 4; ++round) {
    PlayRound(true);
    // Tapped after the fourth win as well, so the final is really entered before it is lost.
    Tap(std::string(kPanel) + "/Win Choices Panel/Next Round Button");
  }
  PlayRound(false);
  // The final's own 1000 is not added, unlike in earlier rounds.
  EXPECT_FLOAT_EQ(tournament().winningAmount, 530);
  Tap(std::string(kPanel) + "/Lose Choices Panel/Lose Claim Button");
  ASSERT_TRUE(RunUntil([this] { return world().activeSceneName() == "Runner Scene Old Ui"; }));
  EXPECT_FLOAT_EQ(game().Currency(), 900 + 530);
}

TEST_F(TournamentSceneTest, AStageLostIsRevivedAndItsWinIsStored) {
  // Stored before the tournament is spawned, so that it starts from this stage. The index counts
  // from 0, which makes it the third stage, with a fee of 60 and the avatar under "Round 3".
  engine::PlayerPrefs::SetInt(BattleTournament::kPlayerRoundKey, 2);
  Enter([](GameManager& g) { g.tournament_progression = true; });
  EXPECT_FLOAT_EQ(fee_, 60);
  EXPECT_EQ(tournament().roundName, "last 32");
  ASSERT_TRUE(tournament().playerAvatar);
  EXPECT_EQ(tournament().playerAvatar->transform().parent()->gameObject().name, "Round 3");
  PlayRound(false);
  // In this mode a lost stage offers revival or leaving for later, and the claim button stays
  // hidden.
  EXPECT_TRUE(tournament().reviveButton->gameObject().activeInHierarchy());
  EXPECT_TRUE(tournament().loseLaterButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(tournament().loseClaimButton->gameObject().activeInHierarchy());
  // The revive video's reward, as the ad service pays it.
  RewardGrant revive;
  revive.type = RewardVideoType::TournamentRevive;
  revive.throughVideo = true;
  // The grant must find a receiver. It sends the player back into the battle without a second fee.
  ASSERT_TRUE(AdRewardReceivers().Grant(revive));
  Step(2);
  EXPECT_TRUE(tournament().hasRevived);
  EXPECT_EQ(world().activeSceneName(), "Battle Scene");
  PlayRound(true);
  // The win moves the stored stage from 2 to 3, so the next visit starts at the following stage.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleTournament::kPlayerRoundKey), 3);
  Tap(std::string(kPanel) + "/Tournament Claim Button");
  ASSERT_TRUE(RunUntil([this] { return world().activeSceneName() == "Runner Scene Old Ui"; }));
  // 1000 less the fee of 60, plus the stage's fixed reward of 350, which is not scaled by battles
  // finished.
  EXPECT_FLOAT_EQ(game().Currency(), 940 + 350);
}

}  // namespace
}  // namespace deckrunner::testing
