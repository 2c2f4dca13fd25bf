/*
 * Checks which course the card loads for a level and what value the course receives. The templates
 * carry telltale names, so a test sees the choice by listing the course objects alive in the
 * world. Game options go in through Begin, since the card picks its course as it is placed.
 * Loading takes a few frames, so tests step the world before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_fixture.h"
#include "runner/course/course_controller.h"
#include "runner/environment/environment_controller.h"

namespace deckrunner {
namespace {

// A course root without layouts: building it only records the course value it was given.
ObjectTemplate CourseRoot(const std::string& name) {
  // The name is captured by copy because the template runs when the card loads its course, long
  // after this function has returned.
  return [name](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope scope(world);
    engine::GameObject& root = world.CreateObject(name, parent);
    root.AddComponent<CourseController>();
    return root;
  };
}

// A whole authored course: an object and nothing to build.
ObjectTemplate WholeCourse(const std::string& name) {
  // There is no CourseController on this object, so nothing records a course value for it.
  return [name](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    return world.CreateObject(name, parent);
  };
}

class CardCourseTest : public testing::RunnerCardTest {
 protected:
  // Places the card with every kind of course template, and a scenery controller.
  void PlaceWithCourses() {
    {
      // This scope closes before the card is placed, so the scenery controller already exists when
      // the course loads.
      engine::World::SpawnScope scope(world());
      world().CreateObject("Environment").AddComponent<EnvironmentController>();
    }
    Place([](CardController& card) {
      card.course = CourseRoot("Generated Course");
      // Level n uses entry n - 1 of these lists. There are three authored courses of each kind but
      // five presets, so level 4 has a preset and no authored course.
      for (int i = 1; i <= 3; ++i) {
        card.firstCourses.push_back(WholeCourse("First Course " + std::to_string(i)));
        card.firstLinearCourses.push_back(WholeCourse("First Linear Course " + std::to_string(i)));
      }
      for (int i = 1; i <= 5; ++i)
        card._customLevelsPresets.push_back(CourseRoot("Preset " + std::to_string(i)));
    });
    Step(2);
  }
  // Names of the course objects alive.
  std::vector<std::string> Courses() {
    std::vector<std::string> names;
    // An object marked as destroyed can still be among the roots, so it is skipped; otherwise a
    // replaced course would be listed beside the new one.
    for (engine::GameObject* root : world().RootObjects())
      if (!root->isDestroyed() && (root->name.find("Course") != std::string::npos ||
                                   root->name.find("Preset") != std::string::npos))
        names.push_back(root->name);
    return names;
  }
  // Call this only when the loaded course came from CourseRoot; WholeCourse creates no controller
  // to read from.
  float BuiltValue() { return CourseController::instance->courseValue; }
};

TEST_F(CardCourseTest, TheGeneratedCourseGetsTheRoundedCourseValue) {
  Begin([](GameManager& game) { game.levelNo = 5; });
  PlaceWithCourses();
  // Slow economy: 100 / 1.6 = 62.5, whose half goes to the even 62.
  EXPECT_FLOAT_EQ(card().courseValue, 62.5f);
  EXPECT_EQ(Courses(), std::vector<std::string>{"Generated Course"});
  // Only the value handed to the course is rounded; the card itself keeps 62.5.
  EXPECT_FLOAT_EQ(BuiltValue(), 62);
  EXPECT_EQ(card().currentCourse->name, "Generated Course");
  EXPECT_TRUE(card().IsCourseLoaded());
  EXPECT_EQ(EnvironmentController::instance->environmentType,
            card().cardData->cardLevelData[0].cardEnvironmentType);
}

TEST_F(CardCourseTest, FixedFirstLevelsUseTheirPreset) {
  Begin([](GameManager& game) {
    game.levelNo = 5;
    game.ftue_fixed_levels = true;
  });
  PlaceWithCourses();
  EXPECT_EQ(Courses(), std::vector<std::string>{"Preset 5"});
  EXPECT_FLOAT_EQ(BuiltValue(), 62);
}

TEST_F(CardCourseTest, TheFirstLevelsRunTheirAuthoredCourses) {
  // Each row changes one reason for the choice. Level 2 takes its authored course only with the
  // option on, linear progression reads its own list, and level 4 is past the three authored
  // courses, so it gets the generated one.
  struct Case {
    bool linear;
    int levelNo;
    bool ftue;
    std::string course;
  } cases[] = {
      {false, 2, true, "First Course 2"},
      {false, 2, false, "Generated Course"},
      {true, 3, true, "First Linear Course 3"},
      {true, 4, true, "Generated Course"},
  };
  for (const Case& c : cases) {
    Fresh();
    Begin([&c](GameManager& game) {
      game.linear_progression = c.linear;
      game.levelNo = c.levelNo;
      game.ftue_levels = c.ftue;
    });
    PlaceWithCourses();
    EXPECT_EQ(Courses(), std::vector<std::string>{c.course})
        << (c.linear ? "linear" : "classic") << " level " << c.levelNo;
  }
}

TEST_F(CardCourseTest, ReloadingReplacesTheCourse) {
  Begin([](GameManager& game) { game.levelNo = 2; });
  PlaceWithCourses();
  // The second load starts while the first is still pending, as no frame runs in between. Exactly
  // one course must come out of the two calls.
  card().LoadCourse();
  EXPECT_FALSE(card().IsCourseLoaded());
  card().LoadCourse();
  Step(2);
  EXPECT_TRUE(card().IsCourseLoaded());
  EXPECT_EQ(Courses(), std::vector<std::string>{"Generated Course"});

  // A recorded course takes the place of the loaded one, so the generated course must be gone too.
  card().LoadRecordingCourse(WholeCourse("Recorded Course"));
  Step();
  EXPECT_EQ(Courses(), std::vector<std::string>{"Recorded Course"});
}

TEST_F(CardCourseTest, NoCourseWhenCourseSpawningIsOff) {
  Begin([](GameManager& game) { game.courseSpawnDisabled = true; });
  PlaceWithCourses();
  EXPECT_TRUE(Courses().empty());
  // With nothing to load the card still reports its course as loaded, so code that waits for that
  // does not wait forever.
  EXPECT_TRUE(card().IsCourseLoaded());
}

TEST_F(CardCourseTest, ATemplateWithoutACourseRootIsLeftUnbuilt) {
  Begin([](GameManager& game) { game.levelNo = 6; });
  Place([](CardController& card) { card.course = WholeCourse("Bare Course"); });
  // The object is still created and stays in the world; only the building step is skipped, with a
  // log message.
  EXPECT_EQ(Courses(), std::vector<std::string>{"Bare Course"});
  EXPECT_NE(log().find("has no course root"), std::string::npos);
}

}  // namespace
}  // namespace deckrunner
