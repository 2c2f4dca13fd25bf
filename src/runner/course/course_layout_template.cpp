/*
 * Builds the object tree of one course layout from a plan: a root with a straight road, evenly
 * spaced spawn areas and their tagged child areas. If the plan has a path, the root also gets a
 * path creator, a road along that path and a controller that ties these to the straight road. The
 * helpers at the top map area kinds to tags and names, and the road length follows from the number
 * of spawn areas.
 */
#include "runner/course/course_layout_template.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/path/path_creator.h"
#include "platform/path/road_mesh_creator.h"
#include "runner/course/course_path_controller.h"
#include "runner/gates/object_animation.h"

namespace deckrunner {
namespace {

// The road starts this far behind the runner.
constexpr float kRoadBehindStart = 8.0f;
// The end zone's finish area past its start line.
constexpr float kFinishRoom = 8.0f;
// Samples of the path per unit of length: enough for a smooth road and smooth steering.
constexpr float kPathSpacing = 0.2f;

const char* AreaTag(CourseAreaKind kind) {
  switch (kind) {
    case CourseAreaKind::Gate:
      return kGateAmountAreaTag;
    case CourseAreaKind::Multiply:
      return kGateMultiplyAreaTag;
    case CourseAreaKind::Obstacle:
      return kObstaclesAreaTag;
  }
  // Reached only by a value outside the enumerators, which is then tagged as an obstacle area.
  return kObstaclesAreaTag;
}

const char* AreaName(CourseAreaKind kind) {
  switch (kind) {
    case CourseAreaKind::Gate:
      return "Gate Area";
    case CourseAreaKind::Multiply:
      return "Multiply Area";
    case CourseAreaKind::Obstacle:
      return "Obstacle Area";
  }
  return "Area";
}

}  // namespace

// Moves the first control point to a third of the way from the first anchor to the second, so the
// path sets off straight towards the second anchor. With anchors at z 0 and 30 it lands at z 10.
// The plan needs at least two anchors for this, which the point count guards.
engine::BezierPath CourseBezierPath(const CoursePathPlan& plan) {
  engine::BezierPath path = engine::BezierPath::FromAnchors(plan.anchors);
  if (path.NumPoints() >= 4)
    path.SetPoint(1, plan.anchors[0] + (plan.anchors[1] - plan.anchors[0]) / 3.0f);
  return path;
}

// With 5 areas spaced 8 apart this gives 8 * 6 + 16 + 2 + 8 = 74, which is 34 past the last area
// at 40.
float StraightRoadEnd(int spawnAreas, const CourseGeometry& geometry) {
  const float d = geometry.spawnAreasDistance;
  return d * static_cast<float>(spawnAreas + 1) + 2 * d + 2 + kFinishRoom;
}

engine::GameObject& SpawnCourseLayout(engine::World& world, engine::Transform* parent,
                                      const CourseLayoutPlan& layout,
                                      const CourseGeometry& geometry,
                                      const RoadMaterials& materials) {
  engine::World::SpawnScope scope(world);
  auto& root = world.CreateObject(layout.name, parent);
  const int count = static_cast<int>(layout.spawnAreas.size());
  // Built even when the layout has a path, because the path controller below is given a reference
  // to it.
  auto& straight =
      SpawnStraightRoad(world, &root.transform(), geometry.roadWidth, -kRoadBehindStart,
                        StraightRoadEnd(count, geometry), materials);

  for (int i = 0; i < count; ++i) {
    const SpawnAreaPlan& plan = layout.spawnAreas[i];
    auto& area = world.CreateObject(
        "Spawn Area " + std::to_string(i + 1) + " (" + plan.section + ")", &root.transform());
    area.tag = kSpawnAreasTag;
    // The first area sits one full spacing from the root's origin, so a spacing of 8 gives 8, 16,
    // 24 and so on.
    area.transform().SetLocalPosition(
        {0, 0, geometry.spawnAreasDistance * static_cast<float>(i + 1)});
    for (const CourseAreaPlan& a : plan.areas) {
      // A moving area takes the single gate name instead of its kind's name, but its tag still
      // comes from the kind.
      auto& child =
          world.CreateObject(a.mover ? kSingleGateName : AreaName(a.kind), &area.transform());
      child.tag = AreaTag(a.kind);
      child.transform().SetLocalPosition(a.position);
      if (a.mover) {
        auto& mover = child.AddComponent<ObjectAnimation>();
        mover.movingLength = a.mover->movingLength;
        mover.movingSpeed = a.mover->movingSpeed;
      }
    }
  }

  if (layout.path) {
    auto& pathCreator = root.AddComponent<engine::PathCreator>(CourseBezierPath(*layout.path));
    // Set before the road is spawned from this path creator, so the spacing is already in place
    // when the road is made.
    pathCreator.vertexSpacing = kPathSpacing;
    auto& road =
        SpawnPathRoad(world, &root.transform(), pathCreator, geometry.roadWidth, materials);
    auto& controller = root.AddComponent<CoursePathController>();
    controller.pathCreator = engine::Ref<engine::PathCreator>(pathCreator);
    // The component is dereferenced unchecked, so SpawnPathRoad must return an object that carries
    // a RoadMeshCreator.
    controller.roadMeshCreator =
        engine::Ref<engine::RoadMeshCreator>(*road.GetComponent<engine::RoadMeshCreator>());
    controller.straightRoad = engine::Ref<engine::GameObject>(straight);
    controller.spawnableNumber = layout.path->spawnableNumber;
  }
  return root;
}

}  // namespace deckrunner
