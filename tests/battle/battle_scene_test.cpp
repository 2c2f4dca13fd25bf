/*
 * Plays complete battles in the scene and checks what the player sees and receives at the end:
 * winnings, buttons, saved progress and the way back to the runner. Other tests look at single
 * moves, such as merging a pair, letting a card go, unlocking a card and closing the gap in the
 * row. The computer's cards are set to 0 or 999 after loading, which fixes the winner of each
 * round whatever was dealt.
 */
#include <gtest/gtest.h>

#include "battle/battle_scene_fixture.h"
#include "core/save_manager.h"

namespace deckrunner::testing {
namespace {

constexpr const char* kWinnings = "Battle Canvas/Winning Currency Panel";

TEST_F(BattleSceneTest, AWonBattlePaysByRoundsWonAndLeadsBackToTheRunner) {
  Begin([](GameManager& g) {
    // Two finished battles keep the first-battle reward out of this test.
    g.battlesLevelNo = 2;
    g.levelNo = 6;
  });
  LoadBattle();
  EXPECT_EQ(game().playingState, PlayingState::Battling);
  SetNpcPowers(0);
  PlayOut();
  EXPECT_EQ(battle().playerHitCounter, 3);
  EXPECT_EQ(game().battlesLevelNo, 3);
  // Three rounds won at level 6 pay 500 x 6 x 3.
  EXPECT_FLOAT_EQ(battle().winningAmount, 9000);
  EXPECT_TRUE(Tappable(std::string(kWinnings) + "/No Thanks Button"));
  EXPECT_FALSE(Tappable(std::string(kWinnings) + "/Claim Button Free"));
  Tap(std::string(kWinnings) + "/No Thanks Button");
  EXPECT_FLOAT_EQ(game().Currency(), 9000);
  EXPECT_TRUE(game().HasWon());
  Step(2);
  Tap("Battle Canvas/Winning Panel/Winning Panel Button");
  Step(2);
  EXPECT_EQ(world().activeSceneName(), "Runner Scene Old Ui");
  // The finished battle must reach the save data, not just the running game.
  EXPECT_EQ(SaveManager::instance->activeSave.playerSaveData.battlesLevelNo, 3);
}

TEST_F(BattleSceneTest, ALostBattlePaysNothing) {
  // With one battle finished the loss pays nothing, whereas the very first battle would pay even
  // when lost.
  Begin([](GameManager& g) { g.battlesLevelNo = 1; });
  LoadBattle();
  SetNpcPowers(999);
  PlayOut();
  EXPECT_EQ(battle().npcHitCounter, 3);
  EXPECT_TRUE(game().HasLost());
  EXPECT_FLOAT_EQ(game().Currency(), 0);
  EXPECT_FALSE(Tappable(std::string(kWinnings) + "/No Thanks Button"));
  Step(2);
  Tap("Battle Canvas/Losing Panel/Losing Panel Button");
  Step(2);
  EXPECT_EQ(world().activeSceneName(), "Runner Scene Old Ui");
}

TEST_F(BattleSceneTest, TheFirstBattleMergesItsPairAndAlwaysPays) {
  // Nothing is configured, so this is the player's first battle, with its fixed reward of 1000 and
  // the merge hint.
  Begin();
  LoadBattle();
  // The first hand holds two equal cards up front and the hint shows how to merge them.
  BattleCard* first = player().CardAt(0);
  BattleCard* second = player().CardAt(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->cardLevel, 0);
  EXPECT_EQ(second->cardLevel, 0);
  ASSERT_TRUE(battle().tutorialHandPanel);
  EXPECT_EQ(battle().tutorialHandPanel->currentClip(), "Battle Hand Merge Animation");
  // While the hint asks for a merge, a card let go over the platform goes back to the hand.
  PlayCard(2);
  ASSERT_TRUE(RunUntil([this] { return battle().isInputEnabled; }));
  EXPECT_EQ(player().handCards.size(), 5u);
  const int dealt = player().cardNumber;
  // The second card is dropped on the first. The result is looked up by position afterwards, at
  // position 1, and has the power of the next level.
  Drag(second->transform().position(), first->transform().position());
  ASSERT_TRUE(RunUntil([this] { return battle().isInputEnabled; }));
  EXPECT_EQ(player().CardAt(1)->cardLevel, 1);
  EXPECT_EQ(player().CardAt(1)->cardPower, cards().CardAt(0, 0)->cardLevelData[1].cardPower);
  EXPECT_EQ(player().cardNumber, dealt + 1) << "the consumed card is dealt again";
  EXPECT_EQ(battle().tutorialHandPanel->currentClip(), "Battle Hand Fight Animation");
  // Every round is lost on purpose, to show that the reward does not depend on the score.
  SetNpcPowers(999);
  PlayOut();
  EXPECT_TRUE(Tappable(std::string(kWinnings) + "/Claim Button Free"));
  EXPECT_FALSE(Tappable(std::string(kWinnings) + "/No Thanks Button"));
  Tap(std::string(kWinnings) + "/Claim Button Free");
  EXPECT_FLOAT_EQ(game().Currency(), 1000);
}

TEST_F(BattleSceneTest, ALetGoCardReturnsToItsPlace) {
  Begin([](GameManager& g) { g.battlesLevelNo = 1; });
  LoadBattle();
  BattleCard* card = player().CardAt(2);
  // The place in the hand is a local position, while the drag needs the world position.
  const engine::Vec3 home = card->transform().localPosition();
  const engine::Vec3 from = card->transform().position();
  // A short slide that ends away from the platform, so the card is not played.
  Drag(from, from + engine::Vec3{0.5f, 0, 0.2f});
  // Input stays off while the card travels back, which keeps a second touch from interfering.
  EXPECT_FALSE(battle().isInputEnabled);
  ASSERT_TRUE(RunUntil([this] { return battle().isInputEnabled; }));
  EXPECT_NEAR(card->transform().localPosition().x, home.x, 1e-3f);
  EXPECT_NEAR(card->transform().localPosition().z, home.z, 1e-3f);
  EXPECT_NEAR(card->transform().localScale().x, 1, 1e-3f);
  EXPECT_EQ(player().handCards.size(), 5u);
  // Letting a card go uses up no round.
  EXPECT_EQ(battle().cardsToPlayCount, 3);
}

TEST_F(BattleSceneTest, ATapOnALockedCardUnlocksItForAVideo) {
  Begin([](GameManager& g) {
    g.battlesLevelNo = 1;
    // Gives the hands their extra cards, which start locked.
    g.ai_extra_cards = true;
  });
  LoadBattle();
  BattleCard* locked = player().CardAt(3);
  ASSERT_TRUE(locked->isLocked);
  EXPECT_EQ(locked->gameObject().tag, BattleCard::kLockedTag);
  // Down and up at the same point make a tap rather than a drag.
  input().PointerDown(0, OnScreen(locked->transform().position()));
  Step();
  input().PointerUp(0, OnScreen(locked->transform().position()));
  Step();
  EXPECT_FALSE(locked->isLocked);
  EXPECT_EQ(locked->gameObject().tag, BattleCard::kFetchTag);
  // The computer's card at the same position opens too, so both sides can play the added fourth
  // round.
  EXPECT_FALSE(npc().CardAt(3)->isLocked);
  EXPECT_EQ(battle().cardsToPlayCount, 4);
  EXPECT_EQ(battle().cardsToUnlock, 4);
  SetNpcPowers(0);
  PlayOut();
  // All four rounds are won, one more than without the unlocked card.
  EXPECT_EQ(battle().playerHitCounter, 4);
}

TEST_F(BattleSceneTest, PlayingTheMiddleCardClosesTheRow) {
  Begin([](GameManager& g) {
    g.battlesLevelNo = 1;
    g.ai_extra_cards = false;
  });
  LoadBattle();
  // Without the extra cards the computer holds three, while the player still has five.
  EXPECT_EQ(npc().handCards.size(), 3u);
  SetNpcPowers(0);
  PlayCard(1);
  ASSERT_TRUE(RunUntil([this] { return battle().isInputEnabled; }));
  ASSERT_EQ(player().handCards.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The cards behind the gap move up, so their ids must again equal their places and their
    // positions must match a row of four.
    EXPECT_EQ(player().CardAt(i)->cardHandId, i);
    EXPECT_NEAR(player().CardAt(i)->transform().localPosition().x, BattleHand::SlotX(i, 4), 1e-3f);
  }
  // A row of two is spaced 0.4 apart and is not centred on zero.
  EXPECT_FLOAT_EQ(BattleHand::SlotX(0, 2), -0.32f);
  EXPECT_FLOAT_EQ(BattleHand::SlotX(1, 2), 0.08f);
}

}  // namespace
}  // namespace deckrunner::testing
