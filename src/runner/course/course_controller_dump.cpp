/*
 * Turns the built course into a JSON list of its gates, collectables, obstacles and end zone,
 * sorted by distance along the course. DescribeItems walks the objects recorded while spawning,
 * then the upgrade gate and end zone, and measures each with DistanceAlong and LateralOffset.
 * Those two share one test for a curved course, so an item's distance and lateral offset refer to
 * the same layout. Gates and collectables report their own passed state, while obstacles and the
 * end zone are compared with the card's distance.
 */
#include <algorithm>
#include <string>

#include "platform/core/world.h"
#include "platform/path/path_creator.h"
#include "platform/path/vertex_path.h"
#include "runner/collectables/collectables_controller.h"
#include "runner/collectables/obstacle_controller.h"
#include "runner/course/course_controller.h"
#include "runner/course/course_path_controller.h"
#include "runner/gates/gate_controller.h"

namespace deckrunner {
namespace {

// An obstacle counts as passed once the card is this far beyond it, the end zone once the card
// is this close to its start line (the card's trigger meets it before the card's middle does).
constexpr float kPassedMargin = 0.5f;

const char* GateKind(GateType type) {
  switch (type) {
    case GateType::Addition:
      return "addition";
    case GateType::Subtraction:
      return "subtraction";
    case GateType::Multiplication:
      return "multiplication";
    case GateType::Division:
      return "division";
    case GateType::Color:
      return "color";
    case GateType::Upgrade:
      return "upgrade";
  }
  return "gate";
}

const char* CollectableKind(CollectableType type) {
  switch (type) {
    case CollectableType::Money:
      return "money";
    case CollectableType::Key:
      return "key";
    case CollectableType::HandSkin:
      return "hand skin";
    case CollectableType::CardBackSkin:
      return "card back skin";
    case CollectableType::Gem:
      return "gem";
  }
  return "collectable";
}

// Colour and upgrade gates are excluded, so their items carry no "value" key at all.
bool HasValue(GateType type) {
  return type == GateType::Addition || type == GateType::Subtraction ||
         type == GateType::Multiplication || type == GateType::Division;
}

}  // namespace

// Falls back to world z when the course is straight, or when it is curved but the path component
// or its creator is missing.
float CourseController::DistanceAlong(engine::Vec3 worldPosition) const {
  if (_isCurved && coursePath && coursePath->pathCreator)
    return coursePath->pathCreator->GetClosestDistanceAlongPath(worldPosition);
  return worldPosition.z;
}

float CourseController::LateralOffset(engine::Vec3 worldPosition) const {
  if (_isCurved && coursePath && coursePath->pathCreator) {
    const engine::VertexPath& path = coursePath->pathCreator->path();
    const float distance = path.GetClosestDistanceAlongPath(worldPosition);
    // Projects the vector from the nearest path point onto the path's normal there. With a unit
    // normal of (1, 0, 0), an object 3 units along +x from that point gives 3, and one on the
    // other side gives -3.
    return engine::Dot(worldPosition - path.GetPointAtDistance(distance),
                       path.GetNormalAtDistance(distance));
  }
  return worldPosition.x;
}

nlohmann::json CourseController::DescribeItems() const {
  const engine::GameObject* card = world().FindWithTag("Card");
  // The 0 used without a card is only a filler: both comparisons below also test `card`, so
  // nothing counts as passed by distance then.
  const float cardDistance = card ? DistanceAlong(card->transform().position()) : 0.0f;

  std::vector<nlohmann::json> items;
  auto describe = [&](const engine::GameObject& object) {
    const engine::Vec3 at = object.transform().position();
    nlohmann::json item;
    const float distance = DistanceAlong(at);
    // An obstacle at distance 20 is passed only once the card is beyond 20.5.
    const bool beyond = card && cardDistance > distance + kPassedMargin;
    // The first match wins: an object holding both a gate and a collectable is listed as a gate.
    if (const auto* gate = object.GetComponentInChildren<GateController>(true)) {
      item["kind"] = GateKind(gate->gateType);
      if (HasValue(gate->gateType)) item["value"] = gate->gateValue;
      item["passed"] = gate->passed();
    } else if (const auto* collectable =
                   object.GetComponentInChildren<CollectablesController>(true)) {
      item["kind"] = CollectableKind(collectable->collectableType);
      if (collectable->collectableType == CollectableType::Money)
        item["value"] = collectable->moneyAmount;
      item["passed"] = collectable->isTriggered;
    } else if (const auto* obstacle = object.GetComponentInChildren<ObstacleController>(true)) {
      item["kind"] = obstacle->kind.empty() ? std::string("obstacle") : obstacle->kind;
      item["passed"] = beyond;
    } else {
      // Recorded objects with none of these components are left out of the list.
      return;
    }
    item["distance"] = distance;
    item["lateral"] = LateralOffset(at);
    items.push_back(std::move(item));
  };

  for (const HelpContainer& container : _helpContainers)
    if (const engine::GameObject* object = container.spawnedObject.get()) describe(*object);
  if (const engine::GameObject* gate = _upgradeGateObject.get()) describe(*gate);
  if (const engine::GameObject* zone = _eolObject.get()) {
    const engine::Vec3 at = zone->transform().position();
    const float distance = DistanceAlong(at);
    // The margin is added to the card here, so an end zone at 20 counts as passed from 19.5 on.
    items.push_back({{"kind", "end zone"},
                     {"distance", distance},
                     {"lateral", LateralOffset(at)},
                     {"passed", card && cardDistance + kPassedMargin >= distance}});
  }
  // Being stable, the sort keeps items at equal distance in the order they were added. The
  // comparator relies on every item having a "distance".
  std::stable_sort(items.begin(), items.end(),
                   [](const nlohmann::json& a, const nlohmann::json& b) {
                     return a["distance"].get<float>() < b["distance"].get<float>();
                   });
  return nlohmann::json(items);
}

}  // namespace deckrunner
