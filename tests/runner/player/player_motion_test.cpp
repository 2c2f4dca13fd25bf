#include "runner/player/player_motion.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/core_fixture.h"

namespace deckrunner {
namespace {

TEST(HandTilt, LeansForwardAndRollsWithTheLateralPosition) {
  struct Case {
    float x;
    float rotationSpeed;
    float rotationAngle;
    engine::Vec3 expected;  // pitch, yaw, roll
  };
  const std::vector<Case> cases = {
      {0, -20, 25, {0, 30, 0}},
      // At the edge with the defaults: 10 degrees forward (capped), 15 degrees of roll.
      {0.75f, -20, 25, {-10, 30, -15}},
      {-0.75f, -20, 25, {-10, 30, 15}},
      {0.25f, -20, 25, {-5, 30, -5}},
      // The roll stops at rotationAngle either way.
      {2, -20, 25, {-10, 30, -25}},
      {-2, -20, 25, {-10, 30, 25}},
      {0.75f, -20, -12, {-10, 30, -12}},
  };
  for (const Case& c : cases) {
    const engine::Vec3 tilt = HandTilt(c.x, 30, c.rotationSpeed, c.rotationAngle);
    EXPECT_FLOAT_EQ(tilt.x, c.expected.x) << "x " << c.x;
    EXPECT_FLOAT_EQ(tilt.y, c.expected.y) << "x " << c.x;
    EXPECT_FLOAT_EQ(tilt.z, c.expected.z) << "x " << c.x;
  }
}

TEST(PlayerSpeed, GrowsAtEachCompletedLevelUpToTheMaximum) {
  struct Case {
    float speed, progressive, maximum, expected;
  };
  const std::vector<Case> cases = {
      {1.0f, 0.015f, 1.3f, 1.015f},
      {1.29f, 0.015f, 1.3f, 1.3f},
      {1.3f, 0.015f, 1.3f, 1.3f},
      {0.01f, -0.5f, 1.3f, 0.0f},
      // A maximum below zero holds the speed at zero instead of leaving the range undefined.
      {1.0f, 0.015f, -1.0f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GrownPlayerSpeed(c.speed, c.progressive, c.maximum), c.expected)
        << c.speed << " + " << c.progressive << " within " << c.maximum;
}

class PlayerSpeedGame : public testing::CoreTest {};

TEST_F(PlayerSpeedGame, LevelCompletionUsesTheGamesSettings) {
  GameManager& game = AddGameManager([](GameManager& g) {
    g.player_speed = 1.29f;
    g.hand_progressive_speed = 0.015f;
    g.hand_max_speed = 1.3f;
  });
  GrowPlayerSpeed(game);
  EXPECT_FLOAT_EQ(game.player_speed, 1.3f);
}

}  // namespace
}  // namespace deckrunner
