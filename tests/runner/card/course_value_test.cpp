/*
 * Tests PlanCourse, which works out the value, multiplier and kind of the next course from the
 * game settings, the card and its record. The fixture keeps these three as plain members, each
 * test changes a few fields, and Plan computes a new result from their current state. Covered are
 * the linear table, the classic economies, the player's first card, the authored first courses,
 * the search for a card not yet owned, and extreme input.
 */
#include "runner/card/course_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_data.h"
#include "cards/object_template.h"
#include "core/game_manager.h"
#include "core/save_data.h"
#include "runner/card/card_controller.h"

namespace deckrunner {
namespace {

// A card, its record and the game settings, outside any world: the plan is a pure function of
// them.
class CourseValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = std::make_shared<CardData>();
    SetPrices({0, 60, 96, 155, 245, 395});
    // The card shares this object with data_, so later calls of SetPrices, or clearing the levels,
    // take effect on the card at once.
    card_.cardData = data_;
    card_.startCourseProgression = {55, 80, 120, 175, 250, 350, 480};
    record_.cardsUnlocked.assign(6, false);
  }

  void SetPrices(const std::vector<float>& prices) {
    data_->cardLevelData.clear();
    for (std::size_t l = 0; l < prices.size(); ++l) {
      CardLevelData level;
      level.cardLevel = static_cast<int>(l);
      level.cardPrice = prices[l];
      data_->cardLevelData.push_back(level);
    }
    // The list of owned levels is sized together with the prices, so each level keeps its entry;
    // resizing also forgets earlier ownership.
    record_.cardsUnlocked.assign(prices.size(), false);
  }

  CoursePlan Plan() const { return PlanCourse(game_, card_, record_); }

  GameManager game_;
  CardController card_;
  CardVariables record_;
  std::shared_ptr<CardData> data_;
};

// Multiplies count times in float; a count of 0 gives 1.
float Power(float factor, int count) {
  float result = 1;
  for (int i = 0; i < count; ++i) result *= factor;
  return result;
}

TEST_F(CourseValueTest, LinearValuesGrowFromTwentyFiveByTheMultiplierOfEachLevel) {
  game_.linear_progression = true;
  game_.levelNo = 5;
  const std::vector<float> table = LinearCourseValues(3);
  // The table reaches two entries past the first of the three levels asked for: entries 0 to 4 for
  // course level 3.
  ASSERT_EQ(table.size(), 5u);
  EXPECT_FLOAT_EQ(table[0], 25);
  EXPECT_FLOAT_EQ(table[1], 30);
  EXPECT_FLOAT_EQ(table[2], 36);
  EXPECT_FLOAT_EQ(table[3], 43.2f);

  card_.courseLevel = 0;
  EXPECT_FLOAT_EQ(Plan().courseValue, 25);
  card_.courseLevel = 6;
  const CoursePlan plan = Plan();
  // Entry 6 is the product of the multipliers of levels 0 to 5, all 1.2, which gives about 74.65.
  // The 1.15 reported below belongs to level 6 itself and first affects the entry after it.
  EXPECT_NEAR(plan.courseValue, 25 * std::pow(1.2f, 6.0f), 1e-3f);
  EXPECT_EQ(plan.kind, CourseKind::Generated);
  EXPECT_FLOAT_EQ(plan.courseLevelValueMultiplier, 1.15f);

  struct Case {
    int level;
    float multiplier;
  } brackets[] = {{0, 1.2f},  {5, 1.2f},  {6, 1.15f}, {16, 1.15f},
                  {17, 1.1f}, {36, 1.1f}, {37, 1.05f}};
  for (const Case& c : brackets) EXPECT_FLOAT_EQ(LinearCourseMultiplier(c.level), c.multiplier);
}

TEST_F(CourseValueTest, LinearFirstLevelsTakeTheAuthoredCoursesWhileThereAreEnough) {
  game_.linear_progression = true;
  game_.ftue_levels = true;
  card_.firstLinearCourses.resize(2);
  // A marker value: finding it unchanged in the plan shows that no table was built over it.
  card_.coursesValues = {99};
  game_.levelNo = 2;
  CoursePlan plan = Plan();
  EXPECT_EQ(plan.kind, CourseKind::FirstLinearCourse);
  EXPECT_EQ(plan.firstCourseIndex, 1u);
  // The table is only built for a generated course.
  EXPECT_EQ(plan.coursesValues, std::vector<float>{99});
  // Level 3 would need a third authored course, but there are only two, so the course is
  // generated.
  game_.levelNo = 3;
  plan = Plan();
  EXPECT_EQ(plan.kind, CourseKind::Generated);
  EXPECT_FLOAT_EQ(plan.courseValue, 25);
}

TEST_F(CourseValueTest, ClassicEconomiesScaleThePriceOfTheFirstEvolution) {
  game_.levelNo = 8;
  const float price = 60;
  struct Case {
    std::string economy;
    int courseLevel;
    float value;
    float multiplier;
  } cases[] = {
      {"slow", 0, price / 1.6f, 1.6f},   {"slow", 3, price / 1.6f * Power(1.6f, 3), 1.6f},
      {"medium", 0, price * 1.7f, 1.7f}, {"medium", 4, price * Power(1.7f, 5), 1.7f},
      {"fast", 0, price * 1.8f, 1.8f},   {"fast", 2, price * Power(1.8f, 3), 1.8f},
  };
  for (const Case& c : cases) {
    game_.course_economy = c.economy;
    card_.courseLevel = c.courseLevel;
    const CoursePlan plan = Plan();
    EXPECT_FLOAT_EQ(plan.courseValue, c.value) << c.economy << " " << c.courseLevel;
    EXPECT_FLOAT_EQ(plan.courseLevelValueMultiplier, c.multiplier) << c.economy;
    EXPECT_EQ(plan.kind, CourseKind::Generated);
  }
  // At course level 0 only the slow economy stays below the first evolution.
  card_.courseLevel = 0;
  game_.course_economy = "slow";
  EXPECT_LT(Plan().courseValue, price);
  game_.course_economy = "medium";
  EXPECT_GT(Plan().courseValue, price);

  // An unknown economy leaves the value and multiplier that the card already has.
  game_.course_economy = "lavish";
  card_.courseValue = 123;
  card_.courseLevelValueMultiplier = 9;
  EXPECT_FLOAT_EQ(Plan().courseValue, 123);
  EXPECT_FLOAT_EQ(Plan().courseLevelValueMultiplier, 9);
}

TEST_F(CourseValueTest, FirstCardFollowsItsOwnListThenGrowsWhateverTheEconomy) {
  record_.isFirstCard = true;
  game_.levelNo = 9;
  for (const char* economy : {"slow", "fast", "lavish"}) {
    game_.course_economy = economy;
    // 6 is the last index of the seven listed values, so this still reads from the list.
    card_.courseLevel = 6;
    EXPECT_FLOAT_EQ(Plan().courseValue, 480) << economy;
    card_.courseLevel = 0;
    EXPECT_FLOAT_EQ(Plan().courseValue, 55) << economy;
    card_.courseLevel = 7;
    // Past the list the value grows by 1.7 from the price of the first evolution, with one factor
    // more than the course level: 60 * 1.7^8, about 4185.
    EXPECT_FLOAT_EQ(Plan().courseValue, 60 * Power(1.7f, 8)) << economy;
  }
}

TEST_F(CourseValueTest, ClassicFirstLevelsChooseTheirCourse) {
  card_.firstCourses.resize(2);
  struct Case {
    int levelNo;
    bool ftue;
    CourseKind kind;
  } cases[] = {
      {1, true, CourseKind::FirstCourse},     {2, true, CourseKind::FirstCourse},
      {3, true, CourseKind::PlainGenerated},  // no third authored course
      {2, false, CourseKind::PlainGenerated}, {4, true, CourseKind::Generated},
  };
  for (const Case& c : cases) {
    game_.levelNo = c.levelNo;
    game_.ftue_levels = c.ftue;
    const CoursePlan plan = Plan();
    EXPECT_EQ(plan.kind, c.kind) << "level " << c.levelNo << " ftue " << c.ftue;
    // The index only means something for an authored course, so it is not checked for the other
    // kinds.
    if (c.kind == CourseKind::FirstCourse) {
      EXPECT_EQ(plan.firstCourseIndex, static_cast<std::size_t>(c.levelNo - 1));
    }
  }
}

TEST_F(CourseValueTest, WithoutDuplicatesTheCourseLeadsToTheNextLevelNotOwned) {
  game_.linear_progression = true;
  game_.card_outcome_no_duplicates = true;
  game_.levelNo = 6;
  card_.courseLevel = 2;
  // The course has to cover the gap between this value and the price of the target level.
  card_.cardValue = 70;
  card_.cardLevel = 1;
  card_.animalCourseCardOutcomeLevel = {1, 2, 4};
  record_.cardsUnlocked = {true, true, true, false, false, false};

  struct Case {
    std::string type;
    float value;
    CourseKind kind;
  } cases[] = {
      {"linear", 155 - 70, CourseKind::Generated},  // levels 1 and 2 are owned
      {"animal", 245 - 70, CourseKind::Generated},  // the list aims at level 4 here
      {"rarity", 155 - 70, CourseKind::Generated},  // an empty list searches like "linear"
      // An unknown type searches like "linear" too: the level still gets a course to finish.
      {"random", 155 - 70, CourseKind::Generated},
      {"", 155 - 70, CourseKind::Generated},
  };
  for (const Case& c : cases) {
    game_.card_outcome_type = c.type;
    const CoursePlan plan = Plan();
    EXPECT_EQ(plan.kind, c.kind) << c.type;
    EXPECT_FLOAT_EQ(plan.courseValue, c.value) << c.type;
    // The table is built before the search, whatever the type.
    EXPECT_EQ(plan.coursesValues.size(), 4u) << c.type;
  }

  // A target the card has already passed, or one beyond its levels, searches as well.
  game_.card_outcome_type = "animal";
  // Level 1 is where the card already stands, so it cannot be a target and the search finds level
  // 3 again.
  card_.animalCourseCardOutcomeLevel = {1, 2, 1};
  EXPECT_FLOAT_EQ(Plan().courseValue, 155 - 70);
  card_.animalCourseCardOutcomeLevel = {1, 2, 40};
  EXPECT_FLOAT_EQ(Plan().courseValue, 155 - 70);

  // Every level owned: the course value of the course level.
  record_.cardsUnlocked.assign(6, true);
  game_.card_outcome_type = "linear";
  // The table entry for course level 2: 25 * 1.2 * 1.2 = 36.
  EXPECT_FLOAT_EQ(Plan().courseValue, 36);
  // A card without levels has no price to aim at; the plan must give 0 and not read past the empty
  // list.
  data_->cardLevelData.clear();
  EXPECT_FLOAT_EQ(Plan().courseValue, 0);
}

TEST_F(CourseValueTest, AnAbsurdSavedCourseLevelStaysBounded) {
  game_.linear_progression = true;
  card_.courseLevel = 2'000'000'000;
  const CoursePlan plan = Plan();
  // Without an upper limit the table would need two billion entries.
  EXPECT_LE(plan.coursesValues.size(), 2002u);
  EXPECT_FLOAT_EQ(plan.courseLevelValueMultiplier, 1.05f);
  // The classic power stops multiplying once it has overflowed.
  game_.linear_progression = false;
  game_.course_economy = "fast";
  // Infinity is accepted here, but not NaN, which would make each later comparison with the value
  // false.
  EXPECT_FALSE(std::isnan(Plan().courseValue));
}

}  // namespace
}  // namespace deckrunner
