#pragma once

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class BezierPath;
class PathCreator;
class RoadMeshCreator;
}  // namespace engine

namespace deckrunner {

class CourseController;

// The path of a track layout that can be curved. On a curved course it stands the layout's spawn
// areas on consecutive anchors of its bezier path, hides the straight road, shows the road mesh
// along the path and hands the path to the runner; it also places the end zone along the path.
class CoursePathController : public engine::Component {
 public:
  // The layout's bezier path and the road-mesh builder along it.
  engine::Ref<engine::PathCreator> pathCreator;
  engine::Ref<engine::RoadMeshCreator> roadMeshCreator;
  // Hidden on curved courses.
  engine::Ref<engine::GameObject> straightRoad;
  engine::Ref<CourseController> courseController;
  // Path point of the next spawn area, less three: spawn area i stands on point
  // spawnableNumber + 3 (i + 1) of the authored start.
  int spawnableNumber = 0;

  // The layout's bezier path, in the layout's own space.
  const engine::BezierPath& bezierPath() const;

  // Shuffles the spawn areas into the course root's list as a straight course does, stands them
  // on consecutive anchors facing along the path, collects their areas and shows the road mesh.
  void RandomizeCollectables();
  // For a preset course: the road mesh instead of the straight road, and the path to the runner.
  void RoadMeshCreatorForCustomLevelPresets();
  // Places the end zone (and the upgrade gate when it is due) along the path past the last spawn
  // area, facing along it.
  void SpawnEol(const ObjectTemplate& eol, const ObjectTemplate& upgradeGate, int getCardLevel);

  void Awake() override;

 private:
  void ShowRoadMesh();
  // A template placed under this object at a distance along the path, facing along it.
  engine::GameObject& PlaceAlongPath(const ObjectTemplate& objectTemplate, float distance);
};

}  // namespace deckrunner
