/*
 * Checks the rules of a card battle without a scene: who wins, what is paid, which cards the
 * computer and the player are dealt, and which cards may merge. The dealing rules draw random
 * numbers, so those tests seed the generator first and check bounds or positions that must hold
 * for whichever card is drawn. ChoosePlayerEntry also rearranges the pile passed to it, and
 * several tests check the pile as well as the returned entry.
 */
#include "battle/battle_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"

namespace deckrunner {
namespace {

using battle_rules::BattleWinnings;
using battle_rules::CanMergeUp;
using battle_rules::ChoosePlayerEntry;
using battle_rules::DrawNpcCard;

// One card type whose cards have the given level powers.
std::vector<CardDataPtr> TypeWith(const std::vector<std::vector<int>>& powers) {
  std::vector<CardDataPtr> cards;
  for (std::size_t id = 0; id < powers.size(); ++id) {
    auto card = std::make_shared<CardData>();
    // The ID equals the card's place in the vector, and the level below equals its place in the
    // card. The drawing test relies on both to look a drawn card up again.
    card->cardInformation.ID = static_cast<int>(id);
    for (std::size_t l = 0; l < powers[id].size(); ++l) {
      CardLevelData level;
      level.cardLevel = static_cast<int>(l);
      level.cardPower = powers[id][l];
      level.rarity = "Common";
      card->cardLevelData.push_back(level);
    }
    cards.push_back(card);
  }
  return cards;
}

// The order is type, card id, level. Two entries form a pair when all three are equal.
UnlockedCards Copy(int type, int id, int level) {
  return {type, id, level};
}

TEST(BattleRules, ATieGoesToThePlayer) {
  EXPECT_TRUE(battle_rules::PlayerWinsRound(7, 7));
  EXPECT_TRUE(battle_rules::PlayerWinsRound(8, 7));
  EXPECT_FALSE(battle_rules::PlayerWinsRound(6, 7));
  EXPECT_TRUE(battle_rules::PlayerWinsBattle(1, 1));
  EXPECT_FALSE(battle_rules::PlayerWinsBattle(1, 2));
}

// The first battle pays the fixed reward of 1000 whatever the score. After that a won battle pays
// 500 x level x rounds won, so level 4 with two rounds won gives 500 x 4 x 2 = 4000, and a lost
// battle gives 0.
TEST(BattleRules, WinningsByRoundsWon) {
  struct Case {
    int finishedBefore, level, playerHits, npcHits;
    float expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, 7, 0, 3, 1000},  // the first battle pays its reward even when every round is lost
           {0, 7, 3, 0, 1000},
           {1, 4, 2, 1, 4000},  // 500 per level and round won
           {3, 4, 3, 0, 6000},
           {1, 4, 1, 2, 0},      // lost
           {2, 9, 2, 2, 9000}})  // a drawn battle goes to the player
    EXPECT_FLOAT_EQ(BattleWinnings(c.finishedBefore, 1000, c.level, c.playerHits, c.npcHits),
                    c.expected)
        << c.finishedBefore << " " << c.level << " " << c.playerHits << "-" << c.npcHits;
}

TEST(BattleRules, ComputerCardMeetsItsRoleAgainstThePlayerCard) {
  engine::Random::Seed(11);
  // For a player power of 60 the bound is 56, a power that is in the list, so it may be drawn for
  // both roles. For 40 the bound is 40, which is in the list too.
  const auto type = TypeWith({{10, 30, 50, 56, 57, 70}, {20, 40, 60, 90}});
  struct Case {
    int playerPower;
    bool strong;
  };
  // Above 50 the computer aims 4 below the player's power, at or below it 0 below.
  for (const Case& c : std::vector<Case>{{60, false}, {60, true}, {40, false}, {40, true}})
    for (int draw = 0; draw < 40; ++draw) {
      const auto card = DrawNpcCard(type, c.playerPower, c.strong);
      ASSERT_TRUE(card);
      const int bound = c.playerPower > 50 ? c.playerPower - 4 : c.playerPower;
      if (c.strong)
        EXPECT_GE(card->cardPower, bound) << c.playerPower;
      else
        EXPECT_LE(card->cardPower, bound) << c.playerPower;
      // The id and level of the drawn card must lead back to the power it reports.
      EXPECT_EQ(type[static_cast<std::size_t>(card->cardId)]
                    ->cardLevelData[static_cast<std::size_t>(card->cardLevel)]
                    .cardPower,
                card->cardPower);
    }
}

TEST(BattleRules, ComputerRedrawIsBoundedWhenNoCardCanFit) {
  engine::Random::Seed(3);
  // No level here reaches 500 or goes down to 0, so redrawing until one fits would never end. The
  // strongest level is the 5 of card 1, the weakest the 1 of card 0.
  const auto type = TypeWith({{1, 2, 3}, {2, 5}});
  // Stronger than any computer card: the strong card settles for the type's strongest level.
  const auto strong = DrawNpcCard(type, 500, true);
  ASSERT_TRUE(strong);
  EXPECT_EQ(strong->cardPower, 5);
  EXPECT_EQ(strong->cardId, 1);
  // Weaker than any: the weak card settles for the weakest.
  const auto weak = DrawNpcCard(type, 0, false);
  ASSERT_TRUE(weak);
  EXPECT_EQ(weak->cardPower, 1);
  // A rare fitting level is found even when random draws keep missing it.
  std::vector<int> oneStrong(200, 1);
  oneStrong.back() = 99;
  // Just one of the 400 levels has power 99, the last level of card 1.
  const auto rare = TypeWith({std::vector<int>(200, 1), oneStrong});
  for (int i = 0; i < 5; ++i) EXPECT_GE(DrawNpcCard(rare, 99, true)->cardPower, 99);
  // A type without cards yields no card.
  EXPECT_FALSE(DrawNpcCard({}, 10, true));
  // The last argument holds the draw to card 0, although card 1 has the stronger level.
  EXPECT_EQ(DrawNpcCard(type, 500, true, 0)->cardId, 0);
}

// Position 1 is strong without the flag and position 2 becomes strong with it, while position 0
// stays weak even then.
TEST(BattleRules, StrongPositions) {
  EXPECT_TRUE(battle_rules::IsStrongNpcPosition(1, 1, false));
  EXPECT_FALSE(battle_rules::IsStrongNpcPosition(2, 1, false));
  EXPECT_TRUE(battle_rules::IsStrongNpcPosition(2, 1, true));
  EXPECT_FALSE(battle_rules::IsStrongNpcPosition(0, 1, true));
}

TEST(BattleRules, AnEqualEntryFurtherDownIsMovedIntoTheFirstThree) {
  // The copy may land in position 1 or 2 depending on the draw, so many seeds are tried.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::Seed(seed);
    // The last entry equals the first. Entries 1 and 3 are the same card at different levels and
    // do not count as a pair.
    std::vector<UnlockedCards> pile = {Copy(1, 0, 2), Copy(1, 1, 0), Copy(2, 0, 1), Copy(1, 1, 3),
                                       Copy(1, 0, 2)};
    bool paired = false;
    const auto first = ChoosePlayerEntry(pile, 0, {}, 1, false, paired);
    ASSERT_TRUE(first);
    EXPECT_TRUE(paired);
    // The equal entry is moved, not duplicated, so the pile keeps its five entries and the old
    // place at the end holds another card.
    ASSERT_EQ(pile.size(), 5u);
    const bool atOne = pile[1].cardId == 0 && pile[1].cardLevel == 2 && pile[1].cardType == 1;
    const bool atTwo = pile[2].cardId == 0 && pile[2].cardLevel == 2 && pile[2].cardType == 1;
    EXPECT_TRUE(atOne || atTwo) << seed;
    EXPECT_FALSE(pile[4].cardId == 0 && pile[4].cardLevel == 2 && pile[4].cardType == 1);
    // Only one pair is arranged.
    std::vector<UnlockedCards> before = pile;
    // The flag is already set by the first call, and it is passed on unchanged so that the
    // function knows a pair exists.
    ChoosePlayerEntry(pile, 1, {}, 1, false, paired);
    EXPECT_EQ(pile.size(), before.size());
  }
}

TEST(BattleRules, PairingBeyondTheThirdCardGoesRightAfterIt) {
  engine::Random::Seed(5);
  // Only entries 2 and 4 are equal, so dealing positions 0 and 1 finds no partner and leaves the
  // flag false. Dealing position 2 then brings entry 4 to position 3.
  std::vector<UnlockedCards> pile = {Copy(1, 0, 0), Copy(1, 1, 0), Copy(2, 0, 1), Copy(1, 1, 3),
                                     Copy(2, 0, 1)};
  bool paired = false;
  for (int d = 0; d < 2; ++d) ChoosePlayerEntry(pile, d, {}, 1, false, paired);
  EXPECT_FALSE(paired);
  const auto third = ChoosePlayerEntry(pile, 2, {}, 1, false, paired);
  EXPECT_TRUE(paired);
  EXPECT_EQ(third->cardType, 2);
  EXPECT_EQ(pile[3].cardType, 2);
  EXPECT_EQ(pile[3].cardLevel, 1);
  // A pile of two equal cards: the copy goes to the end, as far as the pile reaches.
  std::vector<UnlockedCards> twins = {Copy(0, 0, 1), Copy(0, 0, 1)};
  paired = false;
  ChoosePlayerEntry(twins, 0, {}, 1, false, paired);
  EXPECT_EQ(twins.size(), 2u);
  EXPECT_TRUE(paired);
}

TEST(BattleRules, PicksTakeTheFirstThreePositionsAndBeyondThePileIsRandom) {
  engine::Random::Seed(2);
  std::vector<UnlockedCards> pile = {Copy(1, 0, 0), Copy(1, 1, 0)};
  BattleCards pick;
  pick.cardType = 2;
  pick.cardId = 1;
  pick.cardLevel = 3;
  bool paired = false;
  // In version 2 the pick replaces the entry at its position, in the returned value and in the
  // pile itself.
  auto entry = ChoosePlayerEntry(pile, 0, {pick}, 2, false, paired);
  EXPECT_EQ(entry->cardType, 2);
  EXPECT_EQ(entry->cardLevel, 3);
  EXPECT_EQ(pile[0].cardType, 2);
  // Under linear progression a pick gives its level only.
  std::vector<UnlockedCards> linear = {Copy(3, 0, 0)};
  entry = ChoosePlayerEntry(linear, 0, {pick}, 3, true, paired);
  EXPECT_EQ(entry->cardType, 3);
  EXPECT_EQ(entry->cardLevel, 3);
  // Version 1 ignores picks; a position past the pile deals one of its entries.
  entry = ChoosePlayerEntry(pile, 7, {pick}, 1, false, paired);
  ASSERT_TRUE(entry);
  std::vector<UnlockedCards> empty;
  EXPECT_FALSE(ChoosePlayerEntry(empty, 0, {}, 1, false, paired));
}

// Levels count from 0, so with six levels the last is 5 and a card with a single level can never
// merge. An Heirloom is refused even at level 2 of 6, where other rarities could go on.
TEST(BattleRules, MergesStopAtTheLastLevelAndNeverForAnHeirloom) {
  EXPECT_TRUE(CanMergeUp(3, 6, "Epic"));
  EXPECT_FALSE(CanMergeUp(5, 6, "Legendary"));
  EXPECT_FALSE(CanMergeUp(2, 6, "Heirloom"));
  EXPECT_FALSE(CanMergeUp(0, 1, "Common"));
}

// The rule needs a first argument of 0 and a true second one. Version 1 then has it without the
// last flag, and version 3 only with it.
TEST(BattleRules, FirstBattleHand) {
  EXPECT_TRUE(battle_rules::FirstBattleRule(0, true, 1, false));
  EXPECT_FALSE(battle_rules::FirstBattleRule(1, true, 1, false));
  EXPECT_FALSE(battle_rules::FirstBattleRule(0, false, 2, true));
  EXPECT_TRUE(battle_rules::FirstBattleRule(0, true, 3, true));
  EXPECT_FALSE(battle_rules::FirstBattleRule(0, true, 3, false));
  const std::vector<int> levels = {
      battle_rules::FirstBattleLevel(0, 4), battle_rules::FirstBattleLevel(1, 4),
      battle_rules::FirstBattleLevel(2, 4), battle_rules::FirstBattleLevel(3, 4),
      battle_rules::FirstBattleLevel(6, 4)};
  // The first two positions share level 0, which gives the player a pair to merge. Later positions
  // rise with their index but stop at the last level, so position 6 of a card with four levels
  // gets 3.
  EXPECT_EQ(levels, (std::vector<int>{0, 0, 2, 3, 3}));
}

TEST(BattleRules, DefaultPicksAreTheStrongestOwnedLevels) {
  // The outer index is the card type, so only type 1 has cards here.
  std::vector<std::vector<CardDataPtr>> catalogue(4);
  catalogue[1] = TypeWith({{5, 9, 20}, {7, 30}});
  // The owned powers are 5, 20, 30 and 7. Card 5 of type 1 and type 9 are not in the catalogue and
  // must be skipped. The three strongest are therefore 30, 20 and 7, in that order.
  const std::vector<UnlockedCards> owned = {Copy(1, 0, 0), Copy(1, 0, 2), Copy(1, 1, 1),
                                            Copy(1, 1, 0), Copy(1, 5, 0), Copy(9, 0, 0)};
  const auto picks = battle_rules::StrongestOwned(owned, catalogue);
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0].cardLevel, 1);
  EXPECT_EQ(picks[0].cardId, 1);
  EXPECT_EQ(picks[1].cardLevel, 2);
  EXPECT_EQ(picks[2].cardId, 1);
  EXPECT_EQ(picks[2].cardLevel, 0);
}

}  // namespace
}  // namespace deckrunner
