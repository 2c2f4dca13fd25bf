/*
 * Checks the rules for choosing battle cards, for recognising the guided first battle and for
 * shading a card's foil, all on local values. The pick tests start from UnpickedList and fill it
 * through PickBattleCard, which counts the copies taken by other picks in the same list, so the
 * order of the calls matters within a test.
 */
#include <gtest/gtest.h>

#include "collection/inspection/battle_pick_rules.h"
#include "core/game_manager.h"

namespace deckrunner::inspection {
namespace {

TEST(BattlePick, ALevelIsPickedAsOftenAsItIsOwned) {
  std::vector<BattleCards> once = UnpickedList();
  EXPECT_TRUE(PickBattleCard(once, 0, nullptr, 1, 0, 2, 1));
  // The arguments after the list are the pick's index, then type, character, level and copies
  // owned. Pick 0 holds the one copy, so pick 1 has 1 - 1 = 0 left.
  EXPECT_EQ(CopiesLeft(once, 1, 1, 0, 2, 1), 0);
  EXPECT_FALSE(PickBattleCard(once, 1, nullptr, 1, 0, 2, 1)) << "the one copy is taken";

  std::vector<BattleCards> thrice = UnpickedList();
  for (int pick = 0; pick < kBattlePicks; ++pick)
    EXPECT_TRUE(PickBattleCard(thrice, pick, nullptr, 1, 0, 2, 3)) << pick;
  EXPECT_EQ(thrice[2].cardLevel, 2);
  // The amount stored with a pick is what remains after it: 3 owned less picks 0, 1 and 2 leaves
  // 0.
  EXPECT_EQ(thrice[2].cardAmount, 0);
  EXPECT_FALSE(PickBattleCard(thrice, 3, nullptr, 1, 0, 2, 3)) << "a fourth pick";
}

TEST(BattlePick, APickOfAnotherLevelLeavesTheEarlierPicksCopies) {
  std::vector<BattleCards> working = UnpickedList();
  ASSERT_TRUE(PickBattleCard(working, 0, nullptr, 1, 0, 0, 2));
  // Another type, another character and another level: it uses none of level 0's copies.
  ASSERT_TRUE(PickBattleCard(working, 1, nullptr, 2, 1, 1, 1));
  // Of two copies of level 0 only pick 0 took one, so 2 - 1 = 1 is left for pick 2.
  EXPECT_EQ(CopiesLeft(working, 2, 1, 0, 0, 2), 1);
  EXPECT_TRUE(PickBattleCard(working, 2, nullptr, 1, 0, 0, 2));
  EXPECT_EQ(working[1].cardType, 2);
  EXPECT_EQ(working[2].cardLevel, 0);
}

TEST(BattlePick, RefusesPicksOutsideTheList) {
  std::vector<BattleCards> working = UnpickedList();
  EXPECT_FALSE(PickBattleCard(working, -1, nullptr, 0, 0, 0, 1));
  EXPECT_FALSE(PickBattleCard(working, 0, nullptr, 0, 0, 0, 0)) << "a level not owned";
  // A cardType of -1 marks an entry not yet picked; a refused pick leaves it that way.
  EXPECT_EQ(working[0].cardType, -1);
}

// Guidance needs battle number 0 and duplicates enabled. Version 2 then qualifies alone, version 3
// only with the tournament tutorial, and version 1 not even with it.
TEST(BattlePick, TheFirstBattleIsGuided) {
  struct Case {
    int battlesLevelNo;
    bool duplicates;
    int version;
    bool tournamentTutorial;
    bool guided;
  };
  for (const Case c : {Case{0, true, 2, false, true}, Case{0, true, 3, true, true},
                       Case{0, true, 3, false, false}, Case{0, true, 1, true, false},
                       Case{1, true, 2, true, false}, Case{0, false, 2, true, false}}) {
    GameManager game;
    game.battlesLevelNo = c.battlesLevelNo;
    game.duplicates_enabled = c.duplicates;
    game.battle_version = c.version;
    game.tournament_tutorial = c.tournamentTutorial;
    EXPECT_EQ(IsFirstBattle(game), c.guided)
        << c.battlesLevelNo << " " << c.duplicates << " " << c.version;
  }
}

TEST(CardFoil, FollowsTheAngle) {
  const FoilShading facing = FoilFor(180);
  EXPECT_FLOAT_EQ(facing.overlayBlendBackground, 0);
  EXPECT_FLOAT_EQ(facing.overlayBlendSheen, 1);
  EXPECT_FLOAT_EQ(facing.overlayOffset, 0);
  EXPECT_FLOAT_EQ(facing.shineLocation, 0.5f);
  const FoilShading turned = FoilFor(190);
  EXPECT_FLOAT_EQ(turned.overlayBlendBackground, 0.5f);
  EXPECT_FLOAT_EQ(turned.overlayBlendSheen, 0.5f);
  EXPECT_FLOAT_EQ(turned.overlayOffset, 0.5f);
  EXPECT_FLOAT_EQ(turned.shineLocation, 0.7f);
  const FoilShading away = FoilFor(150);
  EXPECT_FLOAT_EQ(away.overlayBlendBackground, 1);
  EXPECT_FLOAT_EQ(away.overlayBlendSheen, 0);
  EXPECT_FLOAT_EQ(away.overlayOffset, -1.5f);
}

}  // namespace
}  // namespace deckrunner::inspection
