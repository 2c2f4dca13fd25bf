/*
 * These tests pin down two pure rules of the runway: which wall stops the enemy at a level, and
 * which factor the wheel gives for an arrow angle.
 */
#include "end_of_level/runway/runway_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace deckrunner::testing {
namespace {

// Low levels break only the first walls; from level 22 on nothing stops the enemy.
TEST(RunwayRulesTest, WhichWallsALevelCanBreak) {
  struct Case {
    int levelNo;
    int firstHolding;
  };
  // The levels sit on both sides of each change: at level 7 wall 2 is the first to hold, at level
  // 8 it is wall 3.
  for (const Case c :
       {Case{1, 2}, {5, 2}, {7, 2}, {8, 3}, {11, 3}, {12, 4}, {15, 4}, {16, 5}, {21, 5}}) {
    SCOPED_TRACE(c.levelNo);
    EXPECT_FALSE(WallHolds(c.firstHolding - 1, c.levelNo));
    EXPECT_TRUE(WallHolds(c.firstHolding, c.levelNo));
    EXPECT_TRUE(WallHolds(c.firstHolding + 5, c.levelNo));
  }
  for (int levelNo : {22, 23, 80, 100000}) {
    SCOPED_TRACE(levelNo);
    for (int wall = 1; wall <= 10; ++wall) EXPECT_FALSE(WallHolds(wall, levelNo));
  }
}

TEST(RunwayRulesTest, TheWheelArrowPicksTheSectorItPointsAt) {
  struct Case {
    float angle;
    int multiplier;
  };
  // Angles are taken round the circle: 382.5 counts as 22.5 and gives 3, and -30 counts as 330 and
  // gives 4.
  for (const Case c :
       {Case{0, 2}, {22, 2},  {22.5f, 3},  {68, 3},     {68.1f, 2},  {112, 2}, {113, 4},
        {158, 4},   {180, 5}, {202, 5},    {203, 3},    {246, 3},    {250, 2}, {292, 2},
        {300, 4},   {336, 4}, {336.5f, 2}, {359.9f, 2}, {382.5f, 3}, {-30, 4}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(WheelMultiplier(c.angle), c.multiplier);
  }
  // An angle that is no finite number lies in no sector and falls back to the lowest factor.
  EXPECT_EQ(WheelMultiplier(std::numeric_limits<float>::quiet_NaN()), 2);
  EXPECT_EQ(WheelMultiplier(std::numeric_limits<float>::infinity()), 2);
}

}  // namespace
}  // namespace deckrunner::testing
