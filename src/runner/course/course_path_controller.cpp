/*
 * Turns a layout's bezier path into a playable curved course. On waking, the controller registers
 * with its course root; later calls swap the straight road for the mesh along the path, give the
 * player the path and place the end objects on it. A generated course also has its spawn areas
 * shuffled and stood on the path first, and the root's list of them then tells SpawnEol where the
 * course stops.
 */
#include "runner/course/course_path_controller.h"

#include <memory>
#include <utility>

#include "core/game_manager.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/path/path_creator.h"
#include "platform/path/road_mesh_creator.h"
#include "platform/path/vertex_path.h"
#include "runner/course/course_content.h"
#include "runner/course/course_controller.h"
#include "runner/player/player_controller.h"

namespace deckrunner {

namespace {
// Needs static lifetime, since bezierPath() returns a reference to it when there is no path
// creator.
const engine::BezierPath kNoPath;
}  // namespace

// A root that is already assigned is kept; otherwise the search starts at the parent. With no root
// found, nothing is registered and the calls that need one return early.
void CoursePathController::Awake() {
  if (!courseController) {
    if (engine::Transform* parent = transform().parent())
      if (auto* root = parent->gameObject().GetComponentInParent<CourseController>())
        courseController = engine::Ref<CourseController>(*root);
  }
  if (courseController) courseController->coursePath = engine::Ref<CoursePathController>(*this);
}

const engine::BezierPath& CoursePathController::bezierPath() const {
  return pathCreator ? pathCreator->bezierPath() : kNoPath;
}

void CoursePathController::RandomizeCollectables() {
  CourseController* root = courseController.get();
  engine::PathCreator* path = pathCreator.get();
  if (!root || !path) return;
  if (straightRoad) straightRoad->SetActive(false);

  auto& areas = root->spawnableAreas;
  // Only this list is emptied. The three area lists below are appended to and spawnableNumber
  // keeps advancing, so this is a one-time step for each layout.
  areas.clear();
  for (engine::GameObject* child : gameObject().transform().children())
    if (!child->isDestroyed() && child->CompareTag(kSpawnAreasTag)) areas.emplace_back(*child);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // The draw starts at i, so areas already placed are never moved again. The upper bound has to
    // be exclusive, because j is used as an index.
    std::size_t j = static_cast<std::size_t>(
        engine::Random::Range(static_cast<int>(i), static_cast<int>(areas.size())));
    std::swap(areas[i], areas[j]);
    // In a cubic bezier path every third point is an anchor and the others are control points.
    // Starting from 0, the areas stand on points 3, 6 and 9 and look at 4, 7 and 10, the control
    // points that give the direction of leaving. The position must be set before LookAt, which
    // turns the area from where it stands.
    spawnableNumber += 3;
    engine::Transform& area = areas[i]->transform();
    area.SetPosition(path->GetPoint(spawnableNumber));
    // The last area faces along the path too: the run-out continues past it, and an area facing
    // the world's forward on a bend would set its gates askew across the road.
    area.LookAt(path->GetPoint(spawnableNumber + 1));
    // Collected in the same pass as the shuffle, so the root's lists follow the order of the areas
    // along the road.
    for (engine::GameObject* child : area.children()) {
      if (child->isDestroyed()) continue;
      if (child->CompareTag(kGateAmountAreaTag))
        root->gatesAdditionAreas.emplace_back(*child);
      else if (child->CompareTag(kGateMultiplyAreaTag))
        root->gatesMultiplicationAreas.emplace_back(*child);
      else if (child->CompareTag(kObstaclesAreaTag))
        root->obstaclesAreas.emplace_back(*child);
    }
  }
  ShowRoadMesh();
}

void CoursePathController::RoadMeshCreatorForCustomLevelPresets() {
  if (straightRoad) straightRoad->SetActive(false);
  ShowRoadMesh();
}

void CoursePathController::ShowRoadMesh() {
  if (engine::RoadMeshCreator* road = roadMeshCreator.get()) {
    road->gameObject().SetActive(true);
    road->TriggerUpdate();
  }
  // The player receives its own copy of the vertex path, so it does not depend on this layout's
  // path creator staying alive.
  if (pathCreator && PlayerController::instance)
    PlayerController::instance->SetActivePath(
        std::make_shared<const engine::VertexPath>(pathCreator->path()));
}

// Callers must have checked that the path creator is set and the template is not empty.
engine::GameObject& CoursePathController::PlaceAlongPath(const ObjectTemplate& objectTemplate,
                                                         float distance) {
  const engine::VertexPath& path = pathCreator->path();
  engine::GameObject& placed = objectTemplate(world(), &transform());
  placed.transform().SetPosition(path.GetPointAtDistance(distance));
  placed.transform().SetRotation(path.GetRotationAtDistance(distance));
  return placed;
}

void CoursePathController::SpawnEol(const ObjectTemplate& eol, const ObjectTemplate& upgradeGate,
                                    int getCardLevel) {
  CourseController* root = courseController.get();
  if (!root || !pathCreator) return;
  const engine::VertexPath& path = pathCreator->path();
  const auto& areas = root->spawnableAreas;
  // The last entry is the area farthest along after the shuffle. With no areas, or a last one that
  // is gone, distances count from the start of the path.
  const float last = areas.empty() || !areas.back()
                         ? 0.0f
                         : path.GetClosestDistanceAlongPath(areas.back()->transform().position());
  const float d = root->spawnAreasDistance;
  const bool due = CourseController::UpgradeGateDue(*GameManager::instance, getCardLevel);
  if (due && upgradeGate)
    root->_upgradeGateObject = engine::Ref<engine::GameObject>(
        PlaceAlongPath(upgradeGate, last + d + CourseController::kUpgradeGateGap));
  // With the last area at 40 and d = 8, the end zone stands at 48. When an upgrade gate is due,
  // the gate stands at 48 plus the gap and the end zone 8 further, at 56 plus the gap.
  if (eol)
    root->_eolObject = engine::Ref<engine::GameObject>(
        PlaceAlongPath(eol, last + (due ? d + CourseController::kUpgradeGateGap + d : d)));
}

}  // namespace deckrunner
