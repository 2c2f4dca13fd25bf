#pragma once

#include "platform/path/bezier_path.h"
#include "runner/course/course_content.h"
#include "runner/course/course_road.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The shape shared by every course: the spawn-area length and the road width.
struct CourseGeometry {
  float spawnAreasDistance = 8;
  float roadWidth = 2;
};

// The bezier path of a curved layout through its anchors, leaving the start line straight ahead.
engine::BezierPath CourseBezierPath(const CoursePathPlan& path);

// How far the straight road reaches past the start, in spawn areas: the spawn areas themselves,
// then room for the upgrade gate, the end zone and its finish area.
float StraightRoadEnd(int spawnAreas, const CourseGeometry& geometry);

// A track layout: the straight road, the spawn areas (tagged "Spawn Areas") standing one after
// the other with their gate, multiply and obstacle areas, and for a curved layout its bezier
// path, a CoursePathController and the hidden road mesh along the path.
engine::GameObject& SpawnCourseLayout(engine::World& world, engine::Transform* parent,
                                      const CourseLayoutPlan& layout,
                                      const CourseGeometry& geometry,
                                      const RoadMaterials& materials);

}  // namespace deckrunner
