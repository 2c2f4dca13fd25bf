/*
 * Scatters markers beside a straight course and then a curved one, and checks that they keep their
 * distance from the middle of the road. The course is generated before SpawnEnvironment runs, and
 * the distance is taken from the course's LateralOffset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runner/course/course_fixture.h"
#include "runner/environment/environment_controller.h"

namespace deckrunner::testing {
namespace {

// A theme of plain markers close to the road: three to four units from its middle.
std::vector<Environments> MarkerThemes() {
  std::vector<Environments> themes(kEnvironmentTypeCount);
  Environments& theme = themes[0];
  theme.spawnableItems = {
      [](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
        return world.CreateObject("Marker", parent);
      }};
  theme.spawnableItemsAmount = 40;
  theme.minSpawnableItemsPosition = {3, 0, 2};
  theme.maxSpawnableItemsPosition = {4, 0, 3};
  return themes;
}

TEST_F(CourseTest, OnACurvedCourseTheDecorationKeepsOffTheBentRoad) {
  for (bool curved : {false, true}) {
    Fresh();
    Game([curved](GameManager& g) {
      g.curve_courses = curved;
      g.levelNo = 6;
    });
    CourseController& course = Generate(2, 120);
    ASSERT_EQ(course.IsCurved(), curved);
    engine::World::SpawnScope scope(world());
    auto& controller = world().CreateObject("Environment").AddComponent<EnvironmentController>();
    // Only theme 0 has items and environmentType keeps its default, so the markers appear only if
    // that default selects theme 0.
    controller.environments = MarkerThemes();
    controller.environmentHolder = world().CreateObject("Environment Holder");
    controller.SpawnEnvironment();
    int right = 0;
    for (engine::GameObject* marker : controller.environmentHolder->transform().children()) {
      const engine::Vec3 at = marker->transform().position();
      // On a bend, world x does not tell how far a marker is from the road, so the offset across
      // the course is measured instead; 3 is the near edge of the theme's range.
      EXPECT_GE(std::abs(course.LateralOffset(at)), 3 - 1e-3f) << curved << " z " << at.z;
      right += at.x > 0;
      // On the straight course nothing moves: the positions are the scattered ones.
      if (!curved) {
        EXPECT_LE(std::abs(at.x), 4);
      }
    }
    // Also fails when no marker was spawned, in which case the loop above would have checked
    // nothing.
    EXPECT_GT(right, 0);
  }
}

}  // namespace
}  // namespace deckrunner::testing
