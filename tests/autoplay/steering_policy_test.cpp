/*
 * Checks how a lateral position is chosen from a JSON snapshot of the runner and the course. Item
 * and Runner build the snapshots, ItemWorth scores one item against the card value, and
 * ChooseLateral returns the side to steer to and the distance of the item that decided it.
 */
#include "autoplay/steering_policy.h"

#include <gtest/gtest.h>

namespace deckrunner {
namespace {

nlohmann::json Item(const char* kind, float value, float distance, float lateral,
                    bool passed = false) {
  return {{"kind", kind},
          {"value", value},
          {"distance", distance},
          {"lateral", lateral},
          {"passed", passed}};
}

// The runner's distance is on the same scale as the items', so an item with a smaller distance
// lies behind.
nlohmann::json Runner(float distance, float lateral, float cardValue, nlohmann::json course) {
  return {{"distance", distance},
          {"lateral", lateral},
          {"cardValue", cardValue},
          {"course", std::move(course)}};
}

TEST(SteeringPolicyTest, WorthOfEachGateFollowsWhatItDoesToTheValue) {
  struct Case {
    const char* kind;
    float value;
    float expected;
  };
  // With a card worth 50, doubling gains 50 and halving loses 25.
  for (const Case& c :
       {Case{"addition", 12, 12}, Case{"subtraction", 30, -30}, Case{"multiplication", 2, 50},
        Case{"division", 2, -25}, Case{"unknown thing", 5, 0}}) {
    EXPECT_FLOAT_EQ(ItemWorth(Item(c.kind, c.value, 0, 0), 50), c.expected) << c.kind;
  }
  EXPECT_LT(ItemWorth(Item("static", 0, 0, 0), 50), 0);
}

TEST(SteeringPolicyTest, TakesTheBetterGateOfTheNextRow) {
  // The loss of 90 at distance 12 is on the good gate's side, but the row at 5 comes first and
  // decides.
  nlohmann::json course = {Item("subtraction", 20, 5, -0.5f), Item("addition", 15, 5, 0.5f),
                           Item("subtraction", 90, 12, 0.5f)};
  SteeringChoice choice = ChooseLateral(Runner(1, -0.3f, 40, course));
  EXPECT_GT(choice.lateral, 0.2f);
  EXPECT_FLOAT_EQ(choice.forDistance, 5);
}

TEST(SteeringPolicyTest, MultiplyingBeatsAddingOnAValuableCard) {
  // Doubling a card of 200 gains 200 against 40, while doubling one of 10 gains just 10.
  nlohmann::json course = {Item("addition", 40, 4, -0.5f), Item("multiplication", 2, 4, 0.5f)};
  EXPECT_GT(ChooseLateral(Runner(0, 0, 200, course)).lateral, 0.2f);
  EXPECT_LT(ChooseLateral(Runner(0, 0, 10, course)).lateral, -0.2f);
}

TEST(SteeringPolicyTest, PassedAndBehindItemsAreIgnoredAndObstaclesAvoided) {
  // The first gate is marked as passed and the second lies behind the runner at 2, which leaves
  // the obstacle in the runner's own lane.
  nlohmann::json course = {Item("addition", 50, 3, 0.5f, true), Item("addition", 50, 0.5f, 0.5f),
                           Item("static", 0, 6, -0.5f)};
  SteeringChoice choice = ChooseLateral(Runner(2, -0.5f, 40, course));
  EXPECT_GT(choice.lateral, 0.0f);
  EXPECT_FLOAT_EQ(choice.forDistance, 6);
}

TEST(SteeringPolicyTest, NothingAheadKeepsTheLaneAndBadDumpsAreHarmless) {
  EXPECT_FLOAT_EQ(ChooseLateral(Runner(50, 0.3f, 40, nlohmann::json::array())).lateral, 0.3f);
  EXPECT_FLOAT_EQ(ChooseLateral(nlohmann::json::object()).lateral, 0.0f);
  // A number, a string and an object whose distance is text.
  nlohmann::json odd = Runner(0, 0, 10, {1, "x", {{"distance", "far"}}});
  EXPECT_NO_THROW(ChooseLateral(odd));
}

}  // namespace
}  // namespace deckrunner
