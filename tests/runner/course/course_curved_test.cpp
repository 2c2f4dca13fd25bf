/*
 * Tests courses laid along a bending path: when a course is curved, where its spawn areas, upgrade
 * gate and end zone stand, and how positions are measured along and across it. Each test sets the
 * game state through Game, builds with Generate, and compares the placed objects with the points
 * of the course's own path. The state has to be set before Generate, because the curve is decided
 * while the course is built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/path/path_creator.h"
#include "platform/path/road_mesh_creator.h"
#include "platform/path/vertex_path.h"
#include "runner/course/course_fixture.h"
#include "runner/course/course_path_controller.h"

namespace deckrunner::testing {
namespace {

// Compares each component on its own. Callers that look points up by distance along the path pass
// a wider tolerance of 0.01.
void ExpectNear(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Follows coursePath and its mesh creator without a check, so the course passed in must have a
// path.
engine::GameObject* PathRoad(const CourseController& course) {
  return &course.coursePath->roadMeshCreator->gameObject();
}

TEST_F(CourseTest, CurvedOnlyFromCourseLevelOneAndTheFourthLevel) {
  struct Case {
    bool curveCourses;
    int courseLevel;
    int levelNo;
    bool curved;
  };
  // A curve needs the switch on, a course level of at least 1 and a levelNo of at least 4. Each of
  // the three straight cases breaks just one of these.
  for (const Case& c : {Case{true, 1, 4, true}, Case{true, 0, 9, false}, Case{true, 1, 3, false},
                        Case{false, 3, 9, false}}) {
    Fresh();
    Game([&](GameManager& g) {
      g.curve_courses = c.curveCourses;
      g.levelNo = c.levelNo;
    });
    CourseController& course = Generate(c.courseLevel, 100);
    EXPECT_EQ(course.IsCurved(), c.curved) << c.courseLevel << " " << c.levelNo;
    // A layout without a path, such as "Test 0" at course level 0, has no roads to compare. Where
    // there is a path, exactly one of the two roads is active.
    if (!course.coursePath) continue;
    EXPECT_EQ(course.coursePath->straightRoad->activeSelf(), !c.curved);
    EXPECT_EQ(PathRoad(course)->activeSelf(), c.curved);
  }
}

TEST_F(CourseTest, ACurvedCourseStandsItsSpawnAreasOnConsecutiveAnchors) {
  Game([](GameManager& g) {
    g.curve_courses = true;
    g.levelNo = 5;
  });
  CourseController& course = Generate(2, 120);
  ASSERT_TRUE(course.IsCurved());
  const engine::PathCreator& path = *course.coursePath->pathCreator;
  ASSERT_EQ(course.spawnableAreas.size(), 6u);
  for (std::size_t i = 0; i < course.spawnableAreas.size(); ++i) {
    // An anchor is followed by two control points, so anchor k is point 3k. Anchor 0 is the start
    // and stays free: the first spawn area stands on point 3 and the sixth on point 18.
    const int point = 3 * static_cast<int>(i + 1);
    const engine::Transform& area = course.spawnableAreas[i]->transform();
    ExpectNear(area.position(), path.GetPoint(point));
    // Facing along the path: towards the control point after its anchor.
    const engine::Vec3 heading = (path.GetPoint(point + 1) - path.GetPoint(point)).Normalized();
    ExpectNear(area.forward(), heading);
  }
  // The counter ends on the point of the last spawn area, 3 * 6 = 18.
  EXPECT_EQ(course.coursePath->spawnableNumber, 18);
  // On the bends the gates stay near their places across the road: a pair either side of the
  // middle, the sweeping gate in it.
  for (GateController* gate : ValueGates(course)) {
    // A gate stands 6 ahead of its spawn area in a straight line while the path bends away beneath
    // it, so its offset drifts from the planned 0.55 or 0. The absolute value covers both sides.
    const float lateral = std::abs(course.LateralOffset(gate->transform().position()));
    EXPECT_TRUE(std::abs(lateral - 0.55f) < 0.2f || lateral < 0.2f) << lateral;
  }
  EXPECT_NE(PathRoad(course)->GetComponent<engine::RoadMeshCreator>()->mesh(), nullptr);
}

TEST_F(CourseTest, OnACurvedCourseTheEndZoneAndTheUpgradeGateFollowThePath) {
  Game([](GameManager& g) {
    g.curve_courses = true;
    g.levelNo = 8;
    g.end_rv_upgrade = true;
    g.end_rv_upgrade_level = 8;
  });
  CourseController& course = Generate(6, 300);
  ASSERT_TRUE(course.IsCurved());
  const engine::VertexPath& path = course.coursePath->pathCreator->path();
  // Places beyond the last spawn area are counted as distance along the path from here, not as a
  // difference in z, which would fall short on a bend.
  const float last =
      path.GetClosestDistanceAlongPath(course.spawnableAreas.back()->transform().position());
  ASSERT_TRUE(course._upgradeGateObject);
  ASSERT_TRUE(course._eolObject);
  // The gate stands one spawn area distance of 8 plus 2 further on, and the end zone another 8
  // beyond it, which gives the 10 and the 18.
  ExpectNear(course._upgradeGateObject->transform().position(), path.GetPointAtDistance(last + 10),
             0.01f);
  ExpectNear(course._eolObject->transform().position(), path.GetPointAtDistance(last + 18), 0.01f);
  ExpectNear(course._eolObject->transform().forward(), path.GetDirectionAtDistance(last + 18),
             0.01f);
  EXPECT_NEAR(course.DistanceAlong(course._eolObject->transform().position()), last + 18, 0.05f);
  EXPECT_EQ(course._eolObject->transform().parent(), &course.course->transform());
}

TEST_F(CourseTest, DistanceAndLateralOffsetFollowTheCourse) {
  Game([](GameManager& g) {
    g.curve_courses = true;
    g.levelNo = 5;
  });
  CourseController& curved = Generate(1, 100);
  ASSERT_TRUE(curved.IsCurved());
  const engine::VertexPath& path = curved.coursePath->pathCreator->path();
  const engine::Vec3 onPath = path.GetPointAtDistance(30);
  const engine::Vec3 right = path.GetNormalAtDistance(30);
  // A step sideways must leave the distance along the course unchanged. The lateral offset is
  // positive to the right of the path and negative to the left.
  EXPECT_NEAR(curved.DistanceAlong(onPath + right * 0.4f), 30, 0.05f);
  EXPECT_NEAR(curved.LateralOffset(onPath + right * 0.4f), 0.4f, 0.01f);
  EXPECT_NEAR(curved.LateralOffset(onPath - right * 0.3f), -0.3f, 0.01f);

  Fresh();
  Game([](GameManager& g) { g.levelNo = 5; });
  CourseController& straight = Generate(1, 100);
  // On a straight course the distance is simply z and the offset simply x, so the results can be
  // compared exactly.
  EXPECT_EQ(straight.DistanceAlong({0.3f, 0, 12}), 12);
  EXPECT_EQ(straight.LateralOffset({0.3f, 0, 12}), 0.3f);
}

// A road mesh left by an earlier course goes when the next course root is made; the course's
// own road stays.
TEST_F(CourseTest, ANewCourseClearsTheRoadsOfEarlierCourses) {
  Game([](GameManager& g) {
    g.curve_courses = true;
    g.levelNo = 5;
  });
  CourseController& first = Generate(1, 100);
  // A Ref turns empty once its object is destroyed, so it can still be tested after the road is
  // gone, where a plain pointer would dangle.
  engine::Ref<engine::GameObject> oldRoad(*PathRoad(first));
  ASSERT_TRUE(oldRoad->activeInHierarchy());
  CourseController& second = Generate(1, 100);
  // The old road is checked only after a step, so a removal that waits for the end of the frame
  // counts too.
  Step();
  EXPECT_FALSE(oldRoad);
  ASSERT_TRUE(second.coursePath);
  EXPECT_TRUE(PathRoad(second)->activeInHierarchy());
}

}  // namespace
}  // namespace deckrunner::testing
