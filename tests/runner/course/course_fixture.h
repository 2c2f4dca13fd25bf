/*
 * Supplies the course tests with a small world of their own: templates that make bare named
 * objects, a full CourseParts built from them, layouts with round numbers, and a fixture that
 * builds a course. The templates are closures that run later, when they are handed a world and a
 * parent. CourseTest::Generate ties these together: it makes sure there is a GameManager, spawns a
 * course root from content and parts, and runs LevelGeneration on the controller. Spawned and
 * ValueGates then read back what was built.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/game_manager.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "runner/collectables/collectables_controller.h"
#include "runner/collectables/obstacle_controller.h"
#include "runner/course/course_content.h"
#include "runner/course/course_content_loader.h"
#include "runner/course/course_controller.h"
#include "runner/course/course_parts.h"
#include "runner/course/course_templates.h"
#include "runner/gates/gate_controller.h"

namespace deckrunner::testing {

// Bare stand-ins for the course's things: an object with the one component the builder and the
// course description look at, named after what it stands for.
inline ObjectTemplate TestGate(std::string name, GateType type,
                               GateColor color = GateColor::Silver) {
  // Captures by value, because the template is stored and run long after this function has
  // returned.
  return
      [name, type, color](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
        // The scope stays open until the lambda returns, so the gate's type and colour are set
        // before it closes.
        engine::World::SpawnScope scope(world);
        auto& object = world.CreateObject(name, parent);
        auto& gate = object.AddComponent<GateController>();
        gate.gateType = type;
        gate.gateColor = color;
        return object;
      };
}

inline ObjectTemplate TestCollectable(std::string name, CollectableType type) {
  return [name, type](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope scope(world);
    auto& object = world.CreateObject(name, parent);
    auto& collectable = object.AddComponent<CollectablesController>();
    collectable.collectableType = type;
    collectable.moneyAmount = 10;
    return object;
  };
}

inline ObjectTemplate TestObstacle(std::string name, std::string kind) {
  return [name, kind](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope scope(world);
    auto& object = world.CreateObject(name, parent);
    object.AddComponent<ObstacleController>().kind = kind;
    return object;
  };
}

inline ObjectTemplate TestEndZone() {
  return [](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    // There is no component to fill in after creation, so this template opens no spawn scope.
    return world.CreateObject("End Zone", parent);
  };
}

inline CourseParts TestParts() {
  // Tests find spawned objects by these exact names, and tell obstacle sides by "Left" and "Right"
  // in them, so a name changed here must be changed in the tests as well.
  CourseParts parts;
  parts.gateTemplate = TestGate("Value Gate", GateType::Addition);
  parts.upgradeGate = TestGate("Upgrade Gate", GateType::Upgrade);
  parts.keyCollectable = TestCollectable("Key", CollectableType::Key);
  parts.cardBackSkinCollectable = TestCollectable("Card Back Skin", CollectableType::CardBackSkin);
  parts.handSkinCollectable = TestCollectable("Hand Skin", CollectableType::HandSkin);
  parts.moneyCollectable = TestCollectable("Money", CollectableType::Money);
  parts.gemCollectable = TestCollectable("Gem", CollectableType::Gem);
  parts.colorGates = {TestGate("Silver Gate", GateType::Color, GateColor::Silver),
                      TestGate("Gold Gate", GateType::Color, GateColor::Gold),
                      TestGate("Diamond Gate", GateType::Color, GateColor::Diamond)};
  parts.dynamicObstacles = {TestObstacle("Roller", "dynamic"), TestObstacle("Fire", "fire doors")};
  // Two obstacles on each side are the base count that the spikes and jumps test adds to.
  parts.leftStaticObstacles = {TestObstacle("Left Wall", "static"),
                               TestObstacle("Left Block", "static")};
  parts.rightStaticObstacles = {TestObstacle("Right Wall", "static"),
                                TestObstacle("Right Block", "static")};
  parts.leftSpikeStaticObstacle = TestObstacle("Left Spikes", "spike");
  parts.rightSpikeStaticObstacle = TestObstacle("Right Spikes", "spike");
  parts.leftJumpStaticObstacle = TestObstacle("Left Jump", "jump");
  parts.rightJumpStaticObstacle = TestObstacle("Right Jump", "jump");
  parts.eol = TestEndZone();
  return parts;
}

// A spawn area of the test layouts: two gates side by side, one sweeping gate, an obstacle or two
// multiply areas.
inline SpawnAreaPlan GatePair() {
  // The empty braces mean no mover, so these gates stand still.
  return {"pair",
          {{CourseAreaKind::Gate, {-0.55f, 0, 6}, {}}, {CourseAreaKind::Gate, {0.55f, 0, 6}, {}}}};
}
inline SpawnAreaPlan SweepingGate() {
  // The only gate area here with a mover, which makes it the one that can sweep.
  return {"sweep", {{CourseAreaKind::Gate, {0, 0, 6}, CourseMover{0.5f, 0.5f}}}};
}
inline SpawnAreaPlan Obstacle() {
  return {"obstacle", {{CourseAreaKind::Obstacle, {0, 0, 2}, {}}}};
}
inline SpawnAreaPlan MultiplyPair() {
  // These are Multiply areas, not Gate areas, so they do not count towards the five gate areas of
  // a layout.
  return {"multiply",
          {{CourseAreaKind::Multiply, {-0.55f, 0, 6}, {}},
           {CourseAreaKind::Multiply, {0.55f, 0, 6}, {}}}};
}

// Test layouts, all with five gate areas: "Test 0" of five spawn areas (pair, pair, sweep,
// obstacle, multiply pair) and straight; the others add a second obstacle and carry a path that
// bends gently to the right.
inline std::shared_ptr<CourseContent> TestContent() {
  auto content = std::make_shared<CourseContent>();
  content->spawnAreasDistance = 8;
  content->roadWidth = 2.2f;
  for (auto* list : {&content->coursesLevels, &content->increasedDurationCoursesLevels}) {
    for (int i = 0; i < 7; ++i) {
      CourseLayoutPlan layout;
      layout.name = "Test " + std::to_string(i);
      layout.spawnAreas = {GatePair(), GatePair(), SweepingGate(), Obstacle(), MultiplyPair()};
      // Mirrors the rule for the authored files: only the first layout of the normal list has no
      // path and one spawn area fewer.
      if (i > 0 || list == &content->increasedDurationCoursesLevels) {
        layout.spawnAreas.push_back(Obstacle());
        CoursePathPlan path;
        const int areas = static_cast<int>(layout.spawnAreas.size());
        // Runs to areas inclusive, giving one anchor more than there are spawn areas, because the
        // first is the start. With six areas, anchors 0 and 1 lie at x 0 and z 0 and 9, anchor 2
        // at x 0.5 and z 18, and anchor 6 at x 2.5 and z 54.
        for (int a = 0; a <= areas; ++a)
          path.anchors.push_back(
              {a < 2 ? 0.0f : 0.5f * static_cast<float>(a - 1), 0, 9.0f * static_cast<float>(a)});
        // The anchors so far end at the last spawn area, yet the upgrade gate and the end zone
        // stand beyond it, so the path has to go on.
        AddRunOut(path, content->spawnAreasDistance);
        layout.path = path;
      }
      list->push_back(layout);
    }
  }
  return content;
}

// The core fixture with a game state and a helper to build courses from the test parts.
class CourseTest : public CoreTest {
 protected:
  // A fixed seed makes the random draws repeatable. Tests that loop over seeds set their own
  // later, just before they build.
  void SetUp() override {
    CoreTest::SetUp();
    engine::Random::Seed(7);
  }

  // Configures an existing manager in place, so fields that `configure` does not touch keep their
  // earlier values. A test that needs the defaults back calls Fresh first.
  GameManager& Game(const std::function<void(GameManager&)>& configure = {}) {
    if (!GameManager::instance)
      AddGameManager(configure);
    else if (configure)
      configure(*GameManager::instance);
    return *GameManager::instance;
  }

  // Spawns a generated course root from `content` and the test parts and builds it.
  CourseController& Generate(int courseLevel, float courseValue,
                             std::shared_ptr<const CourseContent> content = TestContent(),
                             CourseParts parts = TestParts()) {
    // Adds a manager if the test has not done so and leaves a configured one as it is. The default
    // content and parts are made anew for each call, so nothing carries over from one course to
    // the next.
    Game();
    // The template's result is not used; spawning the root must have set
    // CourseController::instance to the new controller by the time it is read below.
    GeneratedCourseTemplate(std::move(content), std::move(parts))(world(), nullptr);
    CourseController& course = *CourseController::instance;
    course.LevelGeneration(courseLevel, courseValue);
    return course;
  }

  // The live objects spawned by the course whose name is `name`.
  static std::vector<engine::GameObject*> Spawned(const CourseController& course,
                                                  const std::string& name) {
    std::vector<engine::GameObject*> out;
    // A container's reference may have gone empty since the course was built, so null is skipped
    // before the name is compared.
    for (const auto& container : course._helpContainers)
      if (auto* object = container.spawnedObject.get(); object && object->name == name)
        out.push_back(object);
    return out;
  }

  // Returns the gates in the order of their areas, which the alternation test relies on. Multiply
  // gates are left out, as they stand in areas of their own.
  static std::vector<GateController*> ValueGates(const CourseController& course) {
    std::vector<GateController*> gates;
    for (const auto& area : course.gatesAdditionAreas)
      for (engine::GameObject* child : area->transform().children())
        if (auto* gate = child->GetComponent<GateController>()) gates.push_back(gate);
    return gates;
  }
};

}  // namespace deckrunner::testing
