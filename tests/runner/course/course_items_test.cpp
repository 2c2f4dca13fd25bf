/*
 * Checks the JSON that DescribeItems returns for a generated course: the kinds it lists, their
 * order and the passed flag of each item. One test counts and orders the items of an untouched
 * course; the other marks a money item as taken, puts a card just past the first obstacle area and
 * reads the flags. Both set the GameManager fields before they call Generate.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "runner/course/course_fixture.h"

namespace deckrunner::testing {
namespace {

TEST_F(CourseTest, TheCourseDescriptionListsEverythingInCourseOrder) {
  Game([](GameManager& g) {
    g.levelNo = 9;
    g.end_rv_upgrade = true;
  });
  CourseController& course = Generate(6, 240);
  const nlohmann::json items = course.DescribeItems();
  ASSERT_TRUE(items.is_array());
  std::map<std::string, int> kinds;
  // Lies far below the distances expected, so the first item passes; equal neighbours pass too, as
  // the two gates of a pair may share a distance.
  float previous = -1e9f;
  float additions = 0;
  for (const auto& item : items) {
    const std::string kind = item["kind"];
    ++kinds[kind];
    EXPECT_GE(item["distance"].get<float>(), previous) << item.dump();
    previous = item["distance"].get<float>();
    EXPECT_LE(std::abs(item["lateral"].get<float>()), 0.75f) << item.dump();
    EXPECT_FALSE(item["passed"].get<bool>()) << item.dump();
    // The comparison works both ways: a gate or money without a value fails, and so does a key or
    // gem that has one.
    const bool valued = kind == "addition" || kind == "subtraction" || kind == "multiplication" ||
                        kind == "division" || kind == "money";
    EXPECT_EQ(item.contains("value"), valued) << item.dump();
    if (kind == "addition") additions += item["value"].get<float>();
  }
  EXPECT_EQ(kinds["addition"], 3);
  EXPECT_EQ(kinds["subtraction"], 2);
  // The split between the two kinds is left open; operator[] gives 0 for a kind that never came
  // up, so the sum still holds.
  EXPECT_EQ(kinds["multiplication"] + kinds["division"], 2);
  EXPECT_EQ(kinds["money"], 2);
  EXPECT_EQ(kinds["key"], 1);
  EXPECT_EQ(kinds["gem"], 1);
  EXPECT_EQ(kinds["color"], 1);
  EXPECT_EQ(kinds["upgrade"], 1);
  EXPECT_EQ(kinds["end zone"], 1);
  EXPECT_EQ(kinds["static"] + kinds["dynamic"] + kinds["fire doors"], 2);
  EXPECT_NEAR(additions, 240, 1e-3f);
  EXPECT_EQ(items.back()["kind"], "end zone");
}

TEST_F(CourseTest, PassedFollowsTheCardAndWhatItTook) {
  Game([](GameManager& g) { g.levelNo = 6; });
  CourseController& course = Generate(2, 100);
  auto money = Spawned(course, "Money");
  ASSERT_FALSE(money.empty());
  money[0]->GetComponent<CollectablesController>()->isTriggered = true;
  auto& card = world().CreateObject("Card");
  card.tag = "Card";
  const float firstObstacle = course.obstaclesAreas[0]->transform().position().z;
  // The card stands one unit past the area, and the limit of 0.5 below falls between the two: an
  // obstacle at the area counts as passed, one further on does not.
  card.transform().SetPosition({0, 0, firstObstacle + 1});
  int takenMoney = 0;
  for (const auto& item : course.DescribeItems()) {
    if (item["kind"] == "money" && item["passed"].get<bool>()) ++takenMoney;
    if (item["kind"] == "static") {
      EXPECT_EQ(item["passed"].get<bool>(), item["distance"].get<float>() < firstObstacle + 0.5f);
    }
    if (item["kind"] == "end zone") {
      EXPECT_FALSE(item["passed"].get<bool>());
    }
  }
  EXPECT_EQ(takenMoney, 1);
}

}  // namespace
}  // namespace deckrunner::testing
