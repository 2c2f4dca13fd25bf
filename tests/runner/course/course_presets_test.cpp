/*
 * Spawns courses from authored plans and checks their gate amounts, end zone, road and the
 * remaking of placed objects. PresetContent supplies presets whose addition and subtraction gates
 * have no amounts and first courses that have them. SpawnPreset runs one template and takes the
 * course from CourseController::instance; the tests then call CustomLevelGeneration to share out
 * the amounts, a call the first course does without. The last test needs no course and copies
 * fields between two bare gates.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/path/road_mesh_creator.h"
#include "runner/course/course_fixture.h"
#include "runner/course/course_path_controller.h"

namespace deckrunner::testing {
namespace {

// Adds up gateValue over a gate list, giving 0 for an empty one. The component pointer is used
// unchecked, so each object in the list must carry a GateController.
float Sum(const std::vector<engine::Ref<engine::GameObject>>& gates) {
  float sum = 0;
  for (const auto& gate : gates) sum += gate->GetComponent<GateController>()->gateValue;
  return sum;
}

// A preset of four spawn areas: two gate pairs, a moving addition gate with a key, a gold gate
// and a multiplication gate.
std::shared_ptr<CourseContent> PresetContent() {
  auto content = TestContent();
  // Sets just the kind and the place; mover, colour, value and side are filled in by index further
  // down.
  auto item = [](CourseItemKind kind, float x, float z) {
    CourseItemPlan plan;
    plan.kind = kind;
    plan.position = {x, 0, z};
    return plan;
  };
  AuthoredCoursePlan preset;
  preset.name = "Preset";
  preset.spawnAreas = {
      {{item(CourseItemKind::AdditionGate, -0.55f, 6),
        item(CourseItemKind::SubtractionGate, 0.55f, 6)}},
      {{item(CourseItemKind::SubtractionGate, -0.55f, 6),
        item(CourseItemKind::AdditionGate, 0.55f, 6)}},
      {{item(CourseItemKind::Key, 0.5f, 4), item(CourseItemKind::AdditionGate, 0, 6.5f)}},
      {{item(CourseItemKind::ColorGate, 0, 4),
        item(CourseItemKind::MultiplicationGate, 0.55f, 6.5f),
        item(CourseItemKind::StaticObstacle, 0, 1.5f)}},
  };
  // These indices follow the order of the lists above: area 2 item 1 is the addition gate beside
  // the key, and area 3 items 0, 1 and 2 are the colour gate, the multiplication gate and the
  // obstacle. Reordering an area means changing them too.
  preset.spawnAreas[2].items[1].mover = CourseMover{0.5f, 0.4f};
  preset.spawnAreas[3].items[0].color = 1;
  preset.spawnAreas[3].items[1].value = 2;
  preset.spawnAreas[3].items[2].right = true;
  // Copied after the mover, colour and factor are set, so the first course has those as well and
  // differs in its name and its five amounts.
  AuthoredCoursePlan first = preset;
  first.name = "First";
  // One amount for each addition or subtraction gate, in course order: area 0 takes 12 and 4, area
  // 1 takes 6 and 9, area 2 takes 15, and area 3 has no such gate. The loop does not check n, so
  // another gate of these kinds needs another amount here.
  const float amounts[] = {12, 4, 6, 9, 15};
  int n = 0;
  for (auto& area : first.spawnAreas)
    for (auto& plan : area.items)
      if (plan.kind == CourseItemKind::AdditionGate || plan.kind == CourseItemKind::SubtractionGate)
        plan.value = amounts[n++];
  content->customLevelsPresets = {preset, preset, preset, preset};
  content->firstCourses = {first, first, first};
  content->firstLinearCourses = {first};
  return content;
}

// The index must be below 4, the number of presets in PresetContent. The template's own result is
// not used, so the reference returned is whichever course is the current instance.
CourseController& SpawnPreset(engine::World& world, int index) {
  CustomPresetTemplates(PresetContent(), TestParts())[index](world, nullptr);
  return *CourseController::instance;
}

TEST_F(CourseTest, APresetGetsItsGateAmountsAndItsEndZone) {
  Game([](GameManager& g) {
    g.levelNo = 2;
    g.ftue_fixed_levels = true;
  });
  CourseController& course = SpawnPreset(world(), 1);
  // Areas 0, 1 and 2 hold one addition gate each, and areas 0 and 1 one subtraction gate each.
  ASSERT_EQ(course.additionGatesAmount, 3);
  ASSERT_EQ(course.subtractionGatesAmount, 2);
  course.CustomLevelGeneration(1, 90);
  // The 90 is the total for each list by itself: the three additions share 90 and the two
  // subtractions share another 90. The tolerance allows for rounding in the split.
  EXPECT_NEAR(Sum(course.additionGates), 90, 1e-3f);
  EXPECT_NEAR(Sum(course.subtractionGates), 90, 1e-3f);
  // Authored types stay; the factor gate keeps its authored value.
  for (const auto& gate : course.additionGates)
    EXPECT_EQ(gate->GetComponent<GateController>()->gateType, GateType::Addition);
  ASSERT_EQ(course.gatesMultiplicationAreas.size(), 1u);
  auto& factor = course.gatesMultiplicationAreas[0]->transform().GetChild(0).gameObject();
  EXPECT_EQ(factor.GetComponent<GateController>()->gateType, GateType::Multiplication);
  EXPECT_EQ(factor.GetComponent<GateController>()->gateValue, 2);
  // The sweeping gate moves from the start; the end zone is one area past the last.
  ASSERT_TRUE(course._eolObject);
  // Four areas of 8 units end at z 32, and one more area puts the end zone at z 40.
  EXPECT_EQ(course._eolObject->transform().position(), (engine::Vec3{0, 0, 4 * 8 + 8}));
  EXPECT_TRUE(course.coursePath->straightRoad->activeSelf());
}

TEST_F(CourseTest, FromTheFourthLevelAPresetLaysItsRoadAlongItsPath) {
  Game([](GameManager& g) {
    g.levelNo = 4;
    g.ftue_fixed_levels = true;
  });
  CourseController& course = SpawnPreset(world(), 3);
  course.CustomLevelGeneration(2, 100);
  ASSERT_TRUE(course.coursePath);
  // The two roads exclude each other: here the straight one is hidden and the generated mesh is
  // shown, while at level 2 the test above finds the straight one active.
  EXPECT_FALSE(course.coursePath->straightRoad->activeSelf());
  EXPECT_TRUE(course.coursePath->roadMeshCreator->gameObject().activeSelf());
  EXPECT_NE(course.coursePath->roadMeshCreator->mesh(), nullptr);
}

TEST_F(CourseTest, AFirstCourseIsCompleteWithItsAuthoredAmounts) {
  Game([](GameManager& g) { g.levelNo = 1; });
  // No CustomLevelGeneration follows, so the amounts checked below come from the authored plan
  // alone.
  FirstCourseTemplates(PresetContent(), TestParts())[0](world(), nullptr);
  CourseController& course = *CourseController::instance;
  std::vector<float> amounts;
  for (GateController* gate : ValueGates(course)) amounts.push_back(gate->gateValue);
  // The order counts as well as the values: additions and subtractions appear mixed, as they lie
  // along the course, and the multiplication gate's 2 is not among them.
  EXPECT_EQ(amounts, (std::vector<float>{12, 4, 6, 9, 15}));
  EXPECT_EQ(course.subtractionGates.size(), 2u);
  ASSERT_TRUE(course._eolObject);
  EXPECT_EQ(course._eolObject->transform().position(), (engine::Vec3{0, 0, 40}));
  EXPECT_EQ(Spawned(course, "Gold Gate").size(), 1u);
  EXPECT_EQ(Spawned(course, "Right Wall").size(), 1u);
}

// With fixed first levels every recorded object is made afresh on the course's first frame,
// keeping its place and its gate settings; the original is hidden.
TEST_F(CourseTest, FixedFirstLevelsRemakeEveryPlacedObject) {
  Game([](GameManager& g) {
    g.levelNo = 3;
    g.ftue_fixed_levels = true;
  });
  CourseController& course = SpawnPreset(world(), 2);
  course.CustomLevelGeneration(1, 80);
  // The originals are noted before the step, because afterwards the same containers refer to the
  // new objects.
  std::vector<engine::Ref<engine::GameObject>> originals;
  for (const auto& container : course._helpContainers) originals.push_back(container.spawnedObject);
  const float firstAmount = course.additionGates[0]->GetComponent<GateController>()->gateValue;
  const engine::Vec3 keyAt = Spawned(course, "Key")[0]->transform().localPosition();
  // The remaking happens within this one step, so whatever is compared with the old state has to
  // be read before it.
  Step();
  ASSERT_EQ(course._helpContainers.size(), originals.size());
  for (std::size_t i = 0; i < originals.size(); ++i) {
    engine::GameObject* fresh = course._helpContainers[i].spawnedObject.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, originals[i].get());
    EXPECT_FALSE(originals[i]->activeSelf());
    EXPECT_EQ(fresh->name, originals[i]->name + " Recreated");
    EXPECT_EQ(fresh->transform().parent(), originals[i]->transform().parent());
    EXPECT_EQ(fresh->transform().localPosition(), originals[i]->transform().localPosition());
  }
  // The course's own gate lists must point to the new objects too; an entry left on the original
  // would lead to a hidden gate.
  auto* gate = course.additionGates[0]->GetComponent<GateController>();
  EXPECT_EQ(course.additionGates[0]->name, "Value Gate Recreated");
  EXPECT_EQ(gate->gateValue, firstAmount);
  EXPECT_EQ(gate->gateType, GateType::Addition);
  EXPECT_EQ(Spawned(course, "Key Recreated")[0]->transform().localPosition(), keyAt);
  EXPECT_EQ(course.subtractionGates[0]->GetComponent<GateController>()->gateType,
            GateType::Subtraction);
}

TEST_F(CourseTest, WithoutFixedFirstLevelsNothingIsRemade) {
  // Same level as the test above but without ftue_fixed_levels, so the first container must still
  // hold the very same object after a step.
  Game([](GameManager& g) { g.levelNo = 3; });
  CourseController& course = Generate(2, 80);
  auto before = course._helpContainers.front().spawnedObject.get();
  Step();
  EXPECT_EQ(course._helpContainers.front().spawnedObject.get(), before);
}

TEST(CourseFields, TransactComponentFieldsNeedsBothGates) {
  engine::World world;
  auto& a = world.CreateObject("a").AddComponent<GateController>();
  auto& b = world.CreateObject("b").AddComponent<GateController>();
  a.gateType = GateType::Color;
  a.gateColor = GateColor::Diamond;
  a.gateValue = 7.5f;
  a.randomLinearLevel = 3;
  // The first argument receives and the second gives. With either one null nothing is copied, so b
  // keeps its default Addition although a is already a Color gate.
  CourseController::TransactComponentFields(&b, nullptr);
  CourseController::TransactComponentFields(nullptr, &a);
  EXPECT_EQ(b.gateType, GateType::Addition);
  CourseController::TransactComponentFields(&b, &a);
  EXPECT_EQ(b.gateType, GateType::Color);
  EXPECT_EQ(b.gateColor, GateColor::Diamond);
  EXPECT_EQ(b.gateValue, 7.5f);
  EXPECT_EQ(b.randomLinearLevel, 3);
}

}  // namespace
}  // namespace deckrunner::testing
