/*
 * Turns a hand-authored plan into a spawned course. SpawnAuthoredCourse creates the root and its
 * controller, lays a straight road from a layout derived from the plan, then walks the tagged
 * spawn areas and lets PlaceItem fill them. PlaceItem picks a template by item kind, wraps some
 * items in a holder object, and records areas and gates in the controller as it goes. The
 * controller therefore needs its parts before any item is placed, and the gate totals are taken
 * once all items are in.
 */
#include "runner/course/authored_course.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "runner/course/course_content_loader.h"
#include "runner/course/course_controller.h"
#include "runner/course/course_path_controller.h"
#include "runner/gates/gate_controller.h"
#include "runner/gates/object_animation.h"

namespace deckrunner {
namespace {

// Wraps round the list, so variant 5 of 3 templates gives index 2. The result points into the
// list, which must stay unchanged while it is used; an empty list gives null.
const ObjectTemplate* Pick(const std::vector<ObjectTemplate>& list, int variant) {
  if (list.empty()) return nullptr;
  return &list[static_cast<std::size_t>(variant) % list.size()];
}

// Gives null when the chosen list is empty. The switch has no default label, so a compiler can
// warn when a new item kind lacks a case.
const ObjectTemplate* ItemTemplate(const CourseItemPlan& item, const CourseParts& parts) {
  switch (item.kind) {
    case CourseItemKind::AdditionGate:
    case CourseItemKind::SubtractionGate:
    case CourseItemKind::MultiplicationGate:
    case CourseItemKind::DivisionGate:
      // The four kinds share one template; PlaceItem sets the gate type and value on the spawned
      // copy.
      return &parts.gateTemplate;
    case CourseItemKind::ColorGate:
      return Pick(parts.colorGates, item.color);
    case CourseItemKind::Money:
      return &parts.moneyCollectable;
    case CourseItemKind::Key:
      return &parts.keyCollectable;
    case CourseItemKind::Gem:
      return &parts.gemCollectable;
    case CourseItemKind::HandSkin:
      return &parts.handSkinCollectable;
    case CourseItemKind::CardBackSkin:
      return &parts.cardBackSkinCollectable;
    case CourseItemKind::StaticObstacle:
      return Pick(item.right ? parts.rightStaticObstacles : parts.leftStaticObstacles,
                  item.variant);
    case CourseItemKind::SpikeObstacle:
      return item.right ? &parts.rightSpikeStaticObstacle : &parts.leftSpikeStaticObstacle;
    case CourseItemKind::JumpObstacle:
      return item.right ? &parts.rightJumpStaticObstacle : &parts.leftJumpStaticObstacle;
    case CourseItemKind::DynamicObstacle:
      return Pick(parts.dynamicObstacles, item.variant);
  }
  return nullptr;
}

// The area object an item stands in, when its kind has one: value gates in a gate area, factor
// gates in a multiply area, obstacles in an obstacle area; sweeping gates in a "Single Gate".
const char* HolderTag(CourseItemKind kind) {
  // Null means the item needs no area of its own and goes straight into the spawn area, unless it
  // has a mover.
  switch (kind) {
    case CourseItemKind::AdditionGate:
    case CourseItemKind::SubtractionGate:
      return kGateAmountAreaTag;
    case CourseItemKind::MultiplicationGate:
    case CourseItemKind::DivisionGate:
      return kGateMultiplyAreaTag;
    case CourseItemKind::StaticObstacle:
    case CourseItemKind::SpikeObstacle:
    case CourseItemKind::JumpObstacle:
    case CourseItemKind::DynamicObstacle:
      return kObstaclesAreaTag;
    default:
      return nullptr;
  }
}

// An empty result tells PlaceItem to leave out the gate setup. Colour gates belong here too, as
// their colour is settled by the choice of template.
std::optional<GateType> ItemGateType(CourseItemKind kind) {
  switch (kind) {
    case CourseItemKind::AdditionGate:
      return GateType::Addition;
    case CourseItemKind::SubtractionGate:
      return GateType::Subtraction;
    case CourseItemKind::MultiplicationGate:
      return GateType::Multiplication;
    case CourseItemKind::DivisionGate:
      return GateType::Division;
    default:
      return std::nullopt;
  }
}

// The preset's road: straight through its spawn areas, so that the runner can follow it on the
// levels where courses are curved.
CourseLayoutPlan StraightLayout(const AuthoredCoursePlan& plan, float spawnAreasDistance) {
  CourseLayoutPlan layout;
  layout.name = plan.name;
  CoursePathPlan path;
  for (std::size_t i = 0; i < plan.spawnAreas.size(); ++i) {
    // The list of areas stays empty because PlaceItem creates the holders itself, from the
    // authored items.
    layout.spawnAreas.push_back({"authored", {}});
    path.anchors.push_back({0, 0, spawnAreasDistance * static_cast<float>(i)});
  }
  // Closes the stretch of the last area, so there is one anchor more than areas: 3 areas at
  // distance 8 give z = 0, 8, 16 and 24. It has to be in place before the run-out is added behind
  // it.
  path.anchors.push_back({0, 0, spawnAreasDistance * static_cast<float>(plan.spawnAreas.size())});
  AddRunOut(path, spawnAreasDistance);
  layout.path = std::move(path);
  return layout;
}

void PlaceItem(CourseController& controller, engine::GameObject& spawnArea,
               const CourseItemPlan& item, const CourseParts& parts, AuthoredCourseUse use) {
  const ObjectTemplate* objectTemplate = ItemTemplate(item, parts);
  // An item without a usable template is left out silently. Testing this first means no empty
  // holder is created or recorded for it.
  if (!objectTemplate || !*objectTemplate) return;
  engine::World& world = spawnArea.world();
  engine::Transform* parent = &spawnArea.transform();
  engine::Vec3 at = item.position;
  const char* tag = HolderTag(item.kind);
  // A mover needs a holder even when the kind has no tag, because the holder is what sweeps and
  // the item rides along as its child.
  if (tag || item.mover) {
    auto& holder = world.CreateObject(item.mover ? kSingleGateName : "Area", parent);
    if (tag) holder.tag = tag;
    holder.transform().SetLocalPosition(item.position);
    if (item.mover) {
      auto& mover = holder.AddComponent<ObjectAnimation>();
      // Already running when spawned, unlike the movers of generated layouts, which wait for the
      // builder.
      mover.isMoving = true;
      mover.movingLength = item.mover->movingLength;
      mover.movingSpeed = item.mover->movingSpeed;
    }
    engine::Ref<engine::GameObject> area(holder);
    // The controller keeps one list per area tag. A holder that exists only for its mover matches
    // none of them and is not recorded.
    if (holder.CompareTag(kGateAmountAreaTag))
      controller.gatesAdditionAreas.push_back(area);
    else if (holder.CompareTag(kGateMultiplyAreaTag))
      controller.gatesMultiplicationAreas.push_back(area);
    else if (holder.CompareTag(kObstaclesAreaTag))
      controller.obstaclesAreas.push_back(area);
    // The holder now carries the item's position, so the item itself sits at the holder's origin.
    // Keeping the offset would apply it twice: an item meant for z = 3 would land at z = 6.
    parent = &holder.transform();
    at = {};
  }
  engine::GameObject& placed = controller.CustomInstantiate(*objectTemplate, parent);
  placed.transform().SetLocalPosition(at);
  if (auto type = ItemGateType(item.kind)) {
    auto* gate = placed.GetComponentInChildren<GateController>(true);
    if (gate) {
      gate->gateType = *type;
      // On a preset the addition and subtraction amounts start at 0 until they are drawn, while
      // multiplication and division gates keep their authored factor. On a complete course all
      // four take the item's value.
      const bool drawn = use == AuthoredCourseUse::Preset &&
                         (*type == GateType::Addition || *type == GateType::Subtraction);
      gate->gateValue = drawn ? 0.0f : item.value;
    }
    // Only these two types are listed, and the list holds the placed object rather than its
    // GateController.
    if (*type == GateType::Addition) controller.additionGates.emplace_back(placed);
    if (*type == GateType::Subtraction) controller.subtractionGates.emplace_back(placed);
  }
}

}  // namespace

engine::GameObject& SpawnAuthoredCourse(engine::World& world, engine::Transform* parent,
                                        const AuthoredCoursePlan& plan,
                                        const CourseGeometry& geometry, const CourseParts& parts,
                                        AuthoredCourseUse use) {
  // Lives until the function returns, so it spans everything spawned below.
  engine::World::SpawnScope scope(world);
  auto& root = world.CreateObject("Course", parent);
  auto& controller = root.AddComponent<CourseController>();
  ApplyCourseParts(controller, parts);
  controller.spawnAreasDistance = geometry.spawnAreasDistance;

  engine::GameObject& layout = SpawnCourseLayout(
      world, &root.transform(), StraightLayout(plan, geometry.spawnAreasDistance), geometry,
      CourseRoadMaterials(parts.groundMaterial, parts.groundFrameMaterial));
  controller.course = engine::Ref<engine::GameObject>(layout);
  // Links the controller and the path in both directions, so each can reach the other.
  if (auto* path = layout.GetComponent<CoursePathController>()) {
    path->courseController = engine::Ref<CourseController>(controller);
    controller.coursePath = engine::Ref<CoursePathController>(*path);
  }
  std::size_t index = 0;
  for (engine::GameObject* area : layout.transform().children()) {
    // Children without the tag, such as road pieces, are passed over without advancing the index,
    // so the first tagged child gets plan area 0 whatever stands before it. Tagged children beyond
    // the plan's areas are ignored.
    if (!area->CompareTag(kSpawnAreasTag) || index >= plan.spawnAreas.size()) continue;
    controller.spawnableAreas.emplace_back(*area);
    for (const CourseItemPlan& item : plan.spawnAreas[index].items)
      PlaceItem(controller, *area, item, parts, use);
    ++index;
  }
  // Taken from the lists after the loop, so the totals agree with the gates that were really
  // placed, without any skipped items.
  controller.additionGatesAmount = static_cast<int>(controller.additionGates.size());
  controller.subtractionGatesAmount = static_cast<int>(controller.subtractionGates.size());
  // Runs last, when the controller already holds its layout, areas and gate totals.
  if (use == AuthoredCourseUse::Complete) controller.EolSpawning(0, false);
  return root;
}

}  // namespace deckrunner
