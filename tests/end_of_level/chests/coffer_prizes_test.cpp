/*
 * Checks the prize rule on its own: CofferPrizeFor turns a CofferDraw into a prize with no scene
 * and no random numbers. The roll is an input, so the tests can try every value and both sides of
 * each boundary. Draw fills in the coffer count, the roll and whether a card is left, and leaves
 * the other fields at their defaults.
 */
#include "end_of_level/chests/coffer_prizes.h"

#include <gtest/gtest.h>

namespace deckrunner::testing {
namespace {

CofferDraw Draw(int openedCount, int roll, bool card = true) {
  CofferDraw draw;
  draw.openedCount = openedCount;
  draw.roll = roll;
  draw.isNewCardAvailable = card;
  return draw;
}

// With the default chances the best prize never comes on the third coffer, comes on the sixth
// with one roll in four and on the ninth with three in four.
TEST(CofferPrizesTest, TheBestPrizeChanceGrowsWithEachSetOfKeys) {
  struct Case {
    int coffer;
    int cards;
  };
  // All rolls from 1 to 100 are tried, so the number of cards is the chance in percent. Coffer 12
  // gives the same 75 as coffer 9: counts past nine stay in the last tier.
  for (const Case c :
       {Case{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 25}, {7, 0}, {8, 0}, {9, 75}, {12, 75}}) {
    int cards = 0;
    for (int roll = 1; roll <= 100; ++roll) cards += CofferPrizeFor(Draw(c.coffer, roll)).isCard;
    EXPECT_EQ(cards, c.cards) << "coffer " << c.coffer;
  }
}

TEST(CofferPrizesTest, MoneyRisesWithEachSetOfKeys) {
  struct Case {
    int coffer;
    bool higher;
    float factor;
  };
  for (const Case c : {Case{1, false, 100},
                       {2, true, 150},
                       {3, false, 100},
                       {3, true, 150},
                       {4, false, 300},
                       {5, true, 400},
                       {6, false, 300},
                       {7, true, 500},
                       {8, false, 500},
                       {9, false, 1000}}) {
    // The roll of 50 misses the best prize on the sixth coffer and hits it on the ninth, which
    // without a card pays the factor 1000.
    CofferDraw draw = Draw(c.coffer, 50, false);
    draw.higherMoney = c.higher;
    EXPECT_EQ(CofferPrizeFor(draw), (CofferPrize{false, c.factor, false})) << c.coffer;
  }
}

TEST(CofferPrizesTest, TheFirstRoomWithAutowinGivesTheBestPrizeOnTheThirdCoffer) {
  CofferDraw draw = Draw(3, 100);
  // The flag overrides the roll: on the third coffer the default chance is zero, so a roll of 100
  // could not win otherwise.
  draw.firstAutowinRoom = true;
  EXPECT_EQ(CofferPrizeFor(draw), (CofferPrize{true, 0, false}));
  draw.isNewCardAvailable = false;
  EXPECT_EQ(CofferPrizeFor(draw), (CofferPrize{false, 1000, true}));
  // Its first two coffers pay as in any room.
  draw.openedCount = 2;
  EXPECT_EQ(CofferPrizeFor(draw), (CofferPrize{false, 100, false}));
}

TEST(CofferPrizesTest, RemoteChancesMoveTheBoundaries) {
  CofferDraw draw = Draw(3, 10);
  // The bounds are inclusive and add up. On the third coffer a roll of 10 wins and 11 does not; on
  // the sixth the limit is 10 + 40 = 50, so 50 wins and 51 does not. The same 51 then wins on the
  // ninth.
  draw.chanceNoRv = 10;
  draw.chanceWithOneRv = 40;
  EXPECT_TRUE(CofferPrizeFor(draw).isCard);
  draw.roll = 11;
  EXPECT_FALSE(CofferPrizeFor(draw).isCard);
  draw.openedCount = 6;
  EXPECT_TRUE(CofferPrizeFor(draw).isCard);
  draw.roll = 50;
  EXPECT_TRUE(CofferPrizeFor(draw).isCard);
  draw.roll = 51;
  EXPECT_FALSE(CofferPrizeFor(draw).isCard);
  draw.openedCount = 9;
  EXPECT_TRUE(CofferPrizeFor(draw).isCard);
  // Without a card to give, every tier pays money.
  draw.isNewCardAvailable = false;
  for (int coffer = 1; coffer <= 9; ++coffer) {
    draw.openedCount = coffer;
    for (int roll : {1, 25, 100}) {
      draw.roll = roll;
      EXPECT_FALSE(CofferPrizeFor(draw).isCard) << coffer << " " << roll;
    }
  }
}

}  // namespace
}  // namespace deckrunner::testing
