/*
 * Builds whole courses from the test layouts and checks what generation puts on them: gate kinds
 * and values, collectables, obstacles, sweeping and multiply gates, the upgrade gate and the end
 * zone. A case usually runs Fresh, seeds the random numbers if the draws matter, sets the level
 * through Game and then calls Generate. The game's levelNo and the course level passed to Generate
 * are separate numbers with thresholds of their own, so tests fix both. Where a result is drawn at
 * random, tests loop over seeds and check the rule that must hold for each.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "runner/course/course_fixture.h"
#include "runner/gates/object_animation.h"

namespace deckrunner::testing {
namespace {

// Each reference must be live and hold a GateController. The values are shares of a float, so
// callers compare the sum with a small tolerance.
float Sum(const std::vector<engine::Ref<engine::GameObject>>& gates) {
  float sum = 0;
  for (const auto& gate : gates) sum += gate->GetComponent<GateController>()->gateValue;
  return sum;
}

// Collects the gate areas that carry an animation, whether or not it is running. In the test
// layouts that is the sweeping gate's area alone.
std::vector<ObjectAnimation*> Movers(const CourseController& course) {
  std::vector<ObjectAnimation*> movers;
  for (const auto& area : course.gatesAdditionAreas)
    if (auto* mover = area->GetComponent<ObjectAnimation>()) movers.push_back(mover);
  return movers;
}

TEST_F(CourseTest, CourseLevelZeroIsTheFirstLayoutWithOneMoneyAndNothingElse) {
  // Both settings would allow a curve, so the straight course below is due to course level 0
  // alone.
  Game([](GameManager& g) {
    g.levelNo = 5;
    g.curve_courses = true;
  });
  CourseController& course = Generate(0, 60);
  EXPECT_EQ(course.course->name, "Test 0");
  EXPECT_FALSE(course.IsCurved());
  EXPECT_EQ(Spawned(course, "Money").size(), 1u);
  EXPECT_TRUE(Spawned(course, "Gem").empty());
  // The area for a multiply gate is still built at this level; it just stays empty.
  EXPECT_TRUE(course.gatesMultiplicationAreas[0]->transform().children().empty());
  for (const auto& area : course.obstaclesAreas) EXPECT_TRUE(area->transform().children().empty());
  // The mover is present too but does not run, so the gate stands still in its place.
  for (ObjectAnimation* mover : Movers(course)) EXPECT_FALSE(mover->isMoving);
  for (const char* colour : {"Silver Gate", "Gold Gate", "Diamond Gate"})
    EXPECT_TRUE(Spawned(course, colour).empty()) << colour;
  // Spawn areas stand one after the other along the road.
  for (std::size_t i = 0; i < course.spawnableAreas.size(); ++i)
    EXPECT_EQ(course.spawnableAreas[i]->transform().position(),
              (engine::Vec3{0, 0, 8.0f * static_cast<float>(i + 1)}));
}

// Five gate areas: up to level 7 two addition and three subtraction gates, from level 8 three and
// two; addition and subtraction alternate from the first area and the rest are of the kind left.
TEST_F(CourseTest, GateCountsAndTheirAlternation) {
  struct Case {
    int levelNo;
    std::vector<GateType> order;
  };
  const GateType A = GateType::Addition, S = GateType::Subtraction;
  // The fifth area tells the two levels apart. After A, S, A, S both additions of level 7 are used
  // up, so a subtraction is left for it; level 8 still has its third addition to place.
  for (const Case& c : {Case{7, {A, S, A, S, S}}, Case{8, {A, S, A, S, A}}}) {
    Fresh();
    Game([&](GameManager& g) { g.levelNo = c.levelNo; });
    CourseController& course = Generate(3, 200);
    std::vector<GateType> order;
    for (GateController* gate : ValueGates(course)) order.push_back(gate->gateType);
    EXPECT_EQ(order, c.order) << "level " << c.levelNo;
    const int additions = c.levelNo == 7 ? 2 : 3;
    EXPECT_EQ(course.additionGatesAmount, additions);
    EXPECT_EQ(course.subtractionGatesAmount, 5 - additions);
    // Each kind shares out the whole course value by itself, so both sums are 200 however many
    // gates there are.
    EXPECT_NEAR(Sum(course.additionGates), 200, 1e-3f);
    EXPECT_NEAR(Sum(course.subtractionGates), 200, 1e-3f);
    // The game's totals match the value gates alone here, because multiply areas stay empty at
    // course level 3.
    EXPECT_EQ(GameManager::instance->totalPositiveGates, additions);
    EXPECT_EQ(GameManager::instance->totalNegativeGates, 5 - additions);
  }
}

TEST_F(CourseTest, LongerFirstLevelsGetTheExtraAdditionGateAndTheLongerLayouts) {
  // By its number alone level 2 would get two addition gates; the switch raises that to three and
  // takes one from the subtraction gates, so the five gate areas are still filled.
  Game([](GameManager& g) {
    g.levelNo = 2;
    g.first_levels_duration_increase = true;
  });
  CourseController& course = Generate(1, 100);
  EXPECT_EQ(course.additionGatesAmount, 3);
  EXPECT_EQ(course.subtractionGatesAmount, 2);
  // Course level 1 still takes the first of the longer layouts, which has the extra obstacle.
  EXPECT_EQ(course.spawnableAreas.size(), 6u);
}

TEST_F(CourseTest, FirstGateDrawsAnEighthToAQuarterAndAnOnlyGateCarriesTheWholeValue) {
  auto content = TestContent();
  // A second content whose layouts have one gate pair: one gate of each kind.
  auto pairOnly = TestContent();
  // Only the normal list is changed, since these games do not ask for the longer layouts. The five
  // obstacles keep each layout at six spawn areas, enough for the collectables.
  for (auto& layout : pairOnly->coursesLevels)
    layout.spawnAreas = {GatePair(), Obstacle(), Obstacle(), Obstacle(), Obstacle(), Obstacle()};
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    Fresh();
    // Seeds after Fresh and before Generate, so the course's draws start from this seed.
    engine::Random::Seed(seed);
    Game([](GameManager& g) { g.levelNo = 6; });
    CourseController& course = Generate(2, 160, content);
    const float first = course.additionGates.front()->GetComponent<GateController>()->gateValue;
    const float firstMinus =
        course.subtractionGates.front()->GetComponent<GateController>()->gateValue;
    // For a value of 160 the first gate must lie between 20 and 40. The 1e-4 allows for float
    // rounding at either end.
    EXPECT_GE(first, 160.0f / 8 - 1e-4f);
    EXPECT_LE(first, 160.0f / 4 + 1e-4f);
    EXPECT_GE(firstMinus, 160.0f / 8 - 1e-4f);
    EXPECT_LE(firstMinus, 160.0f / 4 + 1e-4f);

    Fresh();
    engine::Random::Seed(seed);
    Game([](GameManager& g) { g.levelNo = 6; });
    CourseController& single = Generate(2, 160, pairOnly);
    ASSERT_EQ(single.additionGates.size(), 1u);
    ASSERT_EQ(single.subtractionGates.size(), 1u);
    // With one gate of a kind there is nothing to share out, so the value arrives unrounded and
    // can be compared exactly.
    EXPECT_EQ(single.additionGates[0]->GetComponent<GateController>()->gateValue, 160);
    EXPECT_EQ(single.subtractionGates[0]->GetComponent<GateController>()->gateValue, 160);
  }
}

TEST_F(CourseTest, ACourseValueOfNothingFallsBackToFifteenPerLevel) {
  // Infinity is above zero and NaN fails every ordered comparison, so a plain test for zero or
  // less would let both through. They have to fall back like the other two.
  for (float value : {0.0f, -40.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
    Fresh();
    Game([](GameManager& g) { g.levelNo = 4; });
    CourseController& course = Generate(1, value);
    // Level 4 gives 15 * 4 = 60, and the gates then share out this value in place of the one
    // passed in.
    EXPECT_EQ(course.courseValue, 60) << value;
    EXPECT_NEAR(Sum(course.additionGates), 60, 1e-3f) << value;
    EXPECT_NEAR(Sum(course.subtractionGates), 60, 1e-3f) << value;
  }
}

TEST_F(CourseTest, CollectablesTakeDifferentSpawnAreasAndNeverTheLast) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Fresh();
    engine::Random::Seed(seed);
    Game([](GameManager& g) { g.levelNo = 9; });
    CourseController& course = Generate(5, 300);
    const int last = static_cast<int>(course.spawnableAreas.size()) - 1;
    // Five draws give five entries only if all of them differ. With six spawn areas and the last
    // one barred, indices 0 to 4 are left, just as many as the draws need, so a shorter layout
    // could not meet this.
    std::set<int> parents = {course.randomMoneyParent1, course.randomMoneyParent2,
                             course.randomKeyParent, course.randomColorGateParent,
                             course.randomGemParent};
    EXPECT_EQ(parents.size(), 5u) << "seed " << seed;
    // The set is ordered, so its last element is the largest index and its first the smallest.
    EXPECT_LT(*parents.rbegin(), last);
    EXPECT_GE(*parents.begin(), 0);
  }
}

TEST_F(CourseTest, PlacementsOfTheCollectablesAndTheColourGate) {
  Game([](GameManager& g) { g.levelNo = 9; });
  CourseController& course = Generate(5, 300);
  // The one object of that name, in the middle of the given spawn area.
  auto inArea = [&](const char* name, int area) -> engine::GameObject* {
    auto spawned = Spawned(course, name);
    EXPECT_EQ(spawned.size(), 1u) << name;
    // Returns null instead of indexing a list of the wrong size; the ASSERT on key and gem below
    // then stops the test.
    if (spawned.size() != 1) return nullptr;
    EXPECT_EQ(spawned[0]->transform().parent(), &course.spawnableAreas[area]->transform()) << name;
    // Spawn areas are 8 apart, so z 4 is halfway to the next one.
    EXPECT_EQ(spawned[0]->transform().localPosition().z, 4) << name;
    EXPECT_EQ(spawned[0]->transform().localPosition().y, 0) << name;
    return spawned[0];
  };
  engine::GameObject* key = inArea("Key", course.randomKeyParent);
  engine::GameObject* gem = inArea("Gem", course.randomGemParent);
  ASSERT_TRUE(key && gem);
  // The key may stand on either side of the road, so only the distance from the middle is fixed.
  EXPECT_EQ(std::abs(key->transform().localPosition().x), 0.5f);
  EXPECT_EQ(gem->transform().localPosition().x, 0);
  auto money = Spawned(course, "Money");
  ASSERT_EQ(money.size(), 2u);
  for (auto* m : money) EXPECT_EQ(std::abs(m->transform().localPosition().x), 0.5f);
  // Which colour appears is not fixed, so the gates are counted over all three names and must come
  // to one.
  int colourGates = 0;
  for (const char* colour : {"Silver Gate", "Gold Gate", "Diamond Gate"})
    for (auto* gate : Spawned(course, colour)) {
      ++colourGates;
      EXPECT_EQ(gate->transform().parent(),
                &course.spawnableAreas[course.randomColorGateParent]->transform());
      EXPECT_EQ(gate->transform().localPosition(), (engine::Vec3{0, 0, 4}));
    }
  EXPECT_EQ(colourGates, 1);
}

TEST_F(CourseTest, GemsWaitForCourseLevelFiveAndStayAwayWhenHidden) {
  struct Case {
    int courseLevel;
    bool hideGems;
    std::size_t gems;
  };
  // The levelNo stays at 10 throughout, so only the course level and the switch decide.
  for (const Case& c : {Case{4, false, 0}, Case{5, false, 1}, Case{5, true, 0}}) {
    Fresh();
    Game([&](GameManager& g) {
      g.levelNo = 10;
      g.hideGems = c.hideGems;
    });
    EXPECT_EQ(Spawned(Generate(c.courseLevel, 100), "Gem").size(), c.gems)
        << "course level " << c.courseLevel;
  }
}

TEST_F(CourseTest, KeysAndSkinsOnlyAfterTheThirdLevel) {
  struct Case {
    int levelNo;
    int spawnableType;
    bool key;
    const char* skin;
  };
  // Type 0 gives the hand skin, type 3 the card back skin, and types 1, 2, 4 and 5 give none. At
  // level 3 even types 0 and 3 give nothing, and from level 4 the key comes whatever the type.
  const std::vector<Case> cases = {
      {3, 0, false, nullptr},         {3, 3, false, nullptr}, {4, 0, true, "Hand Skin"},
      {4, 3, true, "Card Back Skin"}, {4, 1, true, nullptr},  {4, 2, true, nullptr},
      {4, 4, true, nullptr},          {4, 5, true, nullptr},
  };
  for (const Case& c : cases) {
    Fresh();
    Game([&](GameManager& g) {
      g.levelNo = c.levelNo;
      g.spawnableType = c.spawnableType;
    });
    CourseController& course = Generate(2, 100);
    const std::string label =
        "level " + std::to_string(c.levelNo) + ", type " + std::to_string(c.spawnableType);
    EXPECT_EQ(Spawned(course, "Key").size(), c.key ? 1u : 0u) << label;
    // Counts both skins together, so a second skin of the other kind would fail the case too.
    const std::size_t skins =
        Spawned(course, "Hand Skin").size() + Spawned(course, "Card Back Skin").size();
    EXPECT_EQ(skins, c.skin ? 1u : 0u) << label;
    if (c.skin) {
      auto skin = Spawned(course, c.skin);
      ASSERT_EQ(skin.size(), 1u) << label;
      // The skin hangs on the controller's own object, not on a spawn area, and stands at z 2.5,
      // well before the first spawn area at z 8.
      EXPECT_EQ(skin[0]->transform().parent(), &course.transform());
      EXPECT_EQ(skin[0]->transform().position(), (engine::Vec3{0, 0, 2.5f}));
    }
  }
}

TEST_F(CourseTest, ObstaclesByCourseLevel) {
  // Levels 1 to 4: static ones only, alternating sides from the left.
  Game([](GameManager& g) { g.levelNo = 6; });
  CourseController& early = Generate(2, 100);
  ASSERT_EQ(early.obstaclesAreas.size(), 2u);
  std::vector<std::string> names;
  for (const auto& area : early.obstaclesAreas) {
    // Must be an ASSERT, because GetChild(0) and the two names read below rely on each area
    // holding an obstacle.
    ASSERT_EQ(area->transform().childCount(), 1);
    names.push_back(area->transform().GetChild(0).gameObject().name);
  }
  EXPECT_NE(names[0].find("Left"), std::string::npos) << names[0];
  EXPECT_NE(names[1].find("Right"), std::string::npos) << names[1];

  // From level 5 some are moving ones; over many courses both kinds appear.
  std::set<std::string> kinds;
  // The kind is drawn at random, so a single course may lack one of them. Kinds are gathered over
  // twelve seeds, and either of the two moving kinds is enough.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Fresh();
    engine::Random::Seed(seed);
    Game([](GameManager& g) { g.levelNo = 6; });
    for (const auto& area : Generate(5, 100).obstaclesAreas)
      for (engine::GameObject* child : area->transform().children())
        kinds.insert(child->GetComponent<ObstacleController>()->kind);
  }
  EXPECT_TRUE(kinds.count("static"));
  EXPECT_TRUE(kinds.count("dynamic") || kinds.count("fire doors"));
}

TEST_F(CourseTest, SpikesAndJumpsJoinTheStaticObstaclesWhenSwitchedOn) {
  struct Case {
    bool spikes, jumps;
    int levelNo;
    std::size_t leftCount;
  };
  // Starts from the two left obstacles in the test parts, and each switch can add one. Jumps also
  // depend on the level: at 14 the count stays at 2, while at 15 spikes and jumps together make 2
  // + 1 + 1 = 4.
  for (const Case& c : {Case{false, false, 20, 2}, Case{true, false, 20, 3},
                        Case{false, true, 14, 2}, Case{true, true, 15, 4}}) {
    Fresh();
    Game([&](GameManager& g) {
      g.levelNo = c.levelNo;
      g.spikes_obstacles = c.spikes;
      g.jump_obstacles = c.jumps;
    });
    EXPECT_EQ(Generate(2, 100).leftStaticObstacles.size(), c.leftCount)
        << c.spikes << c.jumps << c.levelNo;
  }
}

TEST_F(CourseTest, SweepingGatesFromLevelFiveAndMultiplyGatesFromLevelSix) {
  struct Case {
    int courseLevel;
    bool moving;
    bool multiply;
  };
  for (const Case& c : {Case{4, false, false}, Case{5, true, false}, Case{6, true, true}}) {
    Fresh();
    Game([](GameManager& g) { g.levelNo = 12; });
    CourseController& course = Generate(c.courseLevel, 100);
    auto movers = Movers(course);
    // The mover is there at each of these course levels; only isMoving changes from level 5 on.
    ASSERT_EQ(movers.size(), 1u);
    EXPECT_EQ(movers[0]->gameObject().name, "Single Gate");
    EXPECT_EQ(movers[0]->isMoving, c.moving) << c.courseLevel;
    // Whether a multiply area gets a multiplication or a division is not fixed, so the test counts
    // what it finds and compares the totals with that.
    int positive = 0, negative = 0;
    for (const auto& area : course.gatesMultiplicationAreas) {
      if (!c.multiply) {
        EXPECT_TRUE(area->transform().children().empty());
        continue;
      }
      ASSERT_EQ(area->transform().childCount(), 1);
      auto* gate = area->transform().GetChild(0).gameObject().GetComponent<GateController>();
      // Both kinds carry the factor 2; the gate type alone says whether it multiplies or divides.
      EXPECT_EQ(gate->gateValue, 2);
      ASSERT_TRUE(gate->gateType == GateType::Multiplication ||
                  gate->gateType == GateType::Division);
      (gate->gateType == GateType::Multiplication ? positive : negative)++;
    }
    // Level 12 has three addition and two subtraction gates. Multiplication counts as positive and
    // division as negative, so with both multiply areas filled the two totals add up to 5 + 2 = 7.
    const int valueAdditions = 3, valueSubtractions = 2;
    EXPECT_EQ(GameManager::instance->totalPositiveGates, valueAdditions + positive);
    EXPECT_EQ(GameManager::instance->totalNegativeGates, valueSubtractions + negative);
  }
}

TEST_F(CourseTest, TheUpgradeGateAndTheEndZoneBeyondTheLastSpawnArea) {
  struct Case {
    bool endRvUpgrade;
    int courseLevel;
    int levelNo;
    bool gate;
  };
  // The gate needs the switch, course level 5 and the level set in end_rv_upgrade_level. Each of
  // the last three cases misses just one of these.
  for (const Case& c : {Case{true, 5, 6, true}, Case{true, 4, 6, false}, Case{true, 5, 5, false},
                        Case{false, 5, 6, false}}) {
    Fresh();
    Game([&](GameManager& g) {
      g.levelNo = c.levelNo;
      g.end_rv_upgrade = c.endRvUpgrade;
      g.end_rv_upgrade_level = 6;
    });
    CourseController& course = Generate(c.courseLevel, 100);
    const float last = course.spawnableAreas.back()->transform().position().z;
    ASSERT_TRUE(course._eolObject);
    EXPECT_EQ(static_cast<bool>(course._upgradeGateObject), c.gate);
    // With six spawn areas the last stands at z 48, so the gate is at 58 and the end zone at 66.
    // Without the gate the end zone moves up to 56.
    if (c.gate) {
      EXPECT_EQ(course._upgradeGateObject->transform().position(),
                (engine::Vec3{0, 0, last + 8 + 2}));
      EXPECT_EQ(course._eolObject->transform().position(), (engine::Vec3{0, 0, last + 8 + 2 + 8}));
    } else {
      EXPECT_EQ(course._eolObject->transform().position(), (engine::Vec3{0, 0, last + 8}));
    }
  }
}

TEST_F(CourseTest, WithoutTheUpgradeGateTheEndZoneStillKeepsItsPlaceBeyondIt) {
  Game([](GameManager& g) {
    g.levelNo = 6;
    g.end_rv_upgrade = true;
  });
  Generate(5, 100);
  CourseController& course = *CourseController::instance;
  // Only the end zone again, as a course that spawns no rewarded gate would.
  course._eolObject->transform().SetPosition({});
  // The end zone has just been put back at the origin, so the check below sees where this call
  // places it and not where Generate left it.
  course.EolSpawning(5, false);
  const float last = course.spawnableAreas.back()->transform().position().z;
  // The distance is still 8 + 2 + 8 = 18, with the room for the gate kept.
  EXPECT_EQ(course._eolObject->transform().position(), (engine::Vec3{0, 0, last + 18}));
}

TEST_F(CourseTest, TheSameSeedBuildsTheSameCourse) {
  Game([](GameManager& g) { g.levelNo = 11; });
  // Seeds after the game is set up, so draws made during set-up cannot shift the course's own.
  engine::Random::Seed(99);
  // The description is held by value, so it outlives the course, which Fresh clears away before
  // the second one is built.
  const nlohmann::json first = Generate(7, 250).DescribeItems();
  Fresh();
  Game([](GameManager& g) { g.levelNo = 11; });
  engine::Random::Seed(99);
  EXPECT_EQ(Generate(7, 250).DescribeItems(), first);
}

// A layout short of spawn areas gets no collectables instead of a draw that never ends; its gates
// and end zone are still there.
TEST_F(CourseTest, ALayoutShortOfSpawnAreasStillEndsAndSaysWhy) {
  auto content = TestContent();
  // This content goes straight to Generate without passing the loader, which would refuse so short
  // a layout, so the builder has to cope with it by itself.
  for (auto& layout : content->coursesLevels)
    layout.spawnAreas = {GatePair(), GatePair(), Obstacle()};
  Game([](GameManager& g) { g.levelNo = 6; });
  CourseController& course = Generate(2, 100, content);
  EXPECT_TRUE(Spawned(course, "Money").empty());
  // Two gate pairs make four value gates, so the gates are filled even though the collectables are
  // left out.
  EXPECT_EQ(course.additionGates.size() + course.subtractionGates.size(), 4u);
  EXPECT_TRUE(course._eolObject);
  EXPECT_NE(log().find("has 3 spawn areas; course level 2 needs 5"), std::string::npos) << log();
}

}  // namespace
}  // namespace deckrunner::testing
