/*
 * Builds the course: picks a layout, lines up its spawn areas and fills them with gates, obstacles
 * and collectables before setting the end zone. LevelGeneration does this at random, and its steps
 * share member state, so their order matters: the area lists come first, then gates and obstacles,
 * then the draws that place collectables. CustomLevelGeneration instead gives values to gates
 * already in its lists. On curved courses both leave the end zone to the path controller. Objects
 * made through CustomInstantiate are remembered with their template, so
 * RegenerateTemplatesAndValues can replace them.
 */
#include "runner/course/course_controller.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "runner/course/course_content.h"
#include "runner/course/course_path_controller.h"
#include "runner/course_shape.h"
#include "runner/gates/gate_controller.h"
#include "runner/gates/object_animation.h"

namespace deckrunner {

// Set in Awake, so a controller that wakes later takes the place of the earlier one.
engine::Ref<CourseController> CourseController::instance;

namespace {

// Where a skin collectable waits for the runner, just after the start.
constexpr engine::Vec3 kSkinCollectablePosition{0, 0, 2.5f};
// The loader tests bends with a collectable at this same distance to the side (kCollectableSide),
// so a change here has to be made there too.
constexpr float kMoneySide = 0.5f;

// Looks at direct children only, which is why spawn areas are sought under the layout and gate and
// obstacle areas under each spawn area. Objects already destroyed can still be listed as children
// and are skipped.
std::vector<engine::Ref<engine::GameObject>> ChildrenTagged(const engine::GameObject& parent,
                                                            std::string_view tag) {
  std::vector<engine::Ref<engine::GameObject>> out;
  for (engine::GameObject* child : parent.transform().children())
    if (!child->isDestroyed() && child->CompareTag(tag)) out.emplace_back(*child);
  return out;
}

// The first gate of a kind, and any while most of the kind's value is still to hand out, takes
// an eighth to a quarter of what is left; later gates a sixth to a third.
// A course value of nothing, or one beyond what a float holds (a course level far past play),
// cannot be shared out among gates; the level gets fifteen per level number instead.
float PlayableCourseValue(float courseValue, int levelNo) {
  // NaN fails the first comparison and infinity the second, so both reach the fallback. On level 4
  // a value of 0 becomes 60.
  if (courseValue > 0 && std::isfinite(courseValue)) return courseValue;
  return static_cast<float>(levelNo) * 15.0f;
}

float DrawGateValue(float total, float courseValue) {
  // With a course value of 100, a gate draws 12.5 to 25 from the full 100 and 10 to 20 when 80 is
  // left, but also 10 to 20 when 60 is left, because below 75 the larger shares apply. At most a
  // third goes at a time, so something remains for the last gate.
  if (total == courseValue || total > 0.75f * courseValue)
    return engine::Random::Range(total / 8, total / 4);
  return engine::Random::Range(total / 6, total / 3);
}

// Money stands left of the middle on a draw of 0 and right of it on -1 or 1.
float MoneySideDraw() {
  // The upper bound of the whole-number Range is not drawn, so the outcomes are -1, 0 and 1, and
  // two of the three lead to the right.
  return engine::Random::Range(-1, 2) == 0 ? -kMoneySide : kMoneySide;
}

// Passes null through, so the result of a spawn can be handed in unchecked.
GateController* GateOf(engine::GameObject* object) {
  return object ? object->GetComponentInChildren<GateController>(true) : nullptr;
}

}  // namespace

// The layout of this course is created later, by LevelGeneration, so its road is not among those
// looked at here unless it already hangs under this controller.
void CourseController::Awake() {
  instance = engine::Ref<CourseController>(*this);
  DestroyOtherPathRoads();
}

void CourseController::Start() {
  GameManager* game = GameManager::instance.get();
  if (game && game->ftue_fixed_levels) RegenerateTemplatesAndValues();
}

// A road mesh left from an earlier course would stand over this one; this course's own road
// stays.
void CourseController::DestroyOtherPathRoads() {
  for (engine::GameObject* road : world().FindObjectsWithTag(kPathRoadTag))
    if (!road->transform().IsChildOf(transform())) world().Destroy(*road);
}

// The template must not be empty; callers test it first. Layouts, end zones and straight-course
// upgrade gates are made by calling their template directly, so they are not recorded here and
// RegenerateTemplatesAndValues leaves them alone.
engine::GameObject& CourseController::CustomInstantiate(const ObjectTemplate& objectTemplate,
                                                        engine::Transform* parent) {
  engine::GameObject& spawned = objectTemplate(world(), parent);
  _helpContainers.push_back({objectTemplate, engine::Ref<engine::GameObject>(spawned)});
  return spawned;
}

// Compares two different counters: the course level picks the layout and features, while levelNo
// is the game's own level number. Both have to be far enough along.
bool CourseController::UpgradeGateDue(const GameManager& game, int getCardLevel) {
  return game.end_rv_upgrade && getCardLevel > 4 && game.levelNo >= game.end_rv_upgrade_level;
}

// --- generated courses
// ----------------------------------------------------------------------------

void CourseController::LevelGeneration(int getCardLevel, float getCourseValue) {
  GameManager* game = GameManager::instance.get();
  if (!game) {
    engine::Log::Error("Course: no game manager, so no course can be built");
    return;
  }
  // Has to come before the value is stored, because DrawGateValue compares what is left with the
  // course value and shares out nothing useful from 0.
  getCourseValue = PlayableCourseValue(getCourseValue, game->levelNo);
  // The gate spawners below only add to these totals, so they start from zero for each course.
  game->totalPositiveGates = 0;
  game->totalNegativeGates = 0;
  game->isLevelWithColorGate = false;
  game->isLevelWithUpgradeGate = false;

  SetCourseVariables(getCardLevel, getCourseValue);
  // Without a layout there are no areas to fill, so not even an end zone is set.
  if (_courseFailed) return;
  StartSpawning(getCardLevel);
  // Guards the draws in RandomizeCollectableParents, which repeat until the areas differ and would
  // not end on a layout that is too short.
  if (HasRoomForCollectables(getCardLevel)) {
    RandomizeCollectableParents(getCardLevel);
    MoneySpawn(getCardLevel);
    CollectablesSpawn();
    SpawnColorGates(getCardLevel);
    SpawnGems(getCardLevel);
  }
  // Comes last, as a straight end zone is placed from the last spawn area, whose position is known
  // once the areas are shuffled and lined up.
  EolSpawning(getCardLevel, true);
}

void CourseController::SetCourseVariables(int getCardLevel, float getCourseValue) {
  const GameManager& game = *GameManager::instance;
  courseValue = getCourseValue;

  const bool longer = game.first_levels_duration_increase;
  const auto& layouts = longer ? increasedDurationCoursesLevels : coursesLevels;
  const int count = static_cast<int>(layouts.size());
  int index = 0;
  // The upper bound is not drawn, so Range(1, 5) gives entries 1 to 4, used up to level 6, and
  // higher levels get entry 5 or later. The two lists differ at level 1: the longer one still uses
  // entry 0, the other already draws from 1 to 4.
  if (longer) {
    if (getCardLevel <= 1)
      index = 0;
    else if (getCardLevel <= 6)
      index = engine::Random::Range(1, 5);
    else
      index = engine::Random::Range(5, count);
  } else {
    if (getCardLevel <= 0)
      index = 0;
    else if (getCardLevel <= 6)
      index = engine::Random::Range(1, 5);
    else
      index = engine::Random::Range(5, count);
  }
  // Also catches an empty template at a valid index. The flag tells LevelGeneration to stop, since
  // this method returns nothing.
  if (index < 0 || index >= count || !layouts[index]) {
    engine::Log::Error("Course: no track layout " + std::to_string(index) + " among " +
                       std::to_string(count) + " for course level " + std::to_string(getCardLevel));
    _courseFailed = true;
    return;
  }
  engine::GameObject& layout = layouts[index](world(), &transform());
  course = engine::Ref<engine::GameObject>(layout);
  if (auto* path = layout.GetComponent<CoursePathController>()) {
    // The link back to this controller is set before any call is made into the path.
    path->courseController = engine::Ref<CourseController>(*this);
    coursePath = engine::Ref<CoursePathController>(*path);
  }

  // Both conditions count: a layout without a path controller is laid out straight even on a level
  // meant to be curved. On a curved course the areas are neither shuffled nor collected here; that
  // is left to the path controller.
  if (IsCurvedCourse(game, getCardLevel) && coursePath) {
    _isCurved = true;
    coursePath->RandomizeCollectables();
    return;
  }

  spawnableAreas = ChildrenTagged(layout, kSpawnAreasTag);
  // A shuffle that settles one place per step: slot i swaps with a random slot from i onwards and
  // is not touched again, so it can be positioned at once. With areas 10 long they start at z 10,
  // 20, 30, which leaves the first stretch free. Collecting in the same pass puts the gate lists
  // in road order, the order in which gate values are handed out.
  for (std::size_t i = 0; i < spawnableAreas.size(); ++i) {
    std::size_t j = static_cast<std::size_t>(
        engine::Random::Range(static_cast<int>(i), static_cast<int>(spawnableAreas.size())));
    std::swap(spawnableAreas[i], spawnableAreas[j]);
    engine::GameObject& area = *spawnableAreas[i];
    area.transform().SetPosition({0, 0, spawnAreasDistance * static_cast<float>(i + 1)});
    CollectAreas(area);
  }
}

void CourseController::CollectAreas(engine::GameObject& spawnArea) {
  for (auto& a : ChildrenTagged(spawnArea, kGateAmountAreaTag)) gatesAdditionAreas.push_back(a);
  for (auto& a : ChildrenTagged(spawnArea, kGateMultiplyAreaTag))
    gatesMultiplicationAreas.push_back(a);
  for (auto& a : ChildrenTagged(spawnArea, kObstaclesAreaTag)) obstaclesAreas.push_back(a);
}

// The collectables need four different spawn areas besides the last, five from course level 5
// (the gem); a layout short of them gets no collectables rather than a draw that never ends.
bool CourseController::HasRoomForCollectables(int getCardLevel) const {
  // Four or five areas for the collectables plus the last one, which RandomizeCollectableParents
  // leaves out of its draw.
  const int needed = getCardLevel >= 5 ? 6 : 5;
  if (static_cast<int>(spawnableAreas.size()) >= needed) return true;
  engine::Log::Error("Course: layout \"" + (course ? course->name : std::string("?")) + "\" has " +
                     std::to_string(spawnableAreas.size()) + " spawn areas; course level " +
                     std::to_string(getCardLevel) + " needs " + std::to_string(needed) +
                     ", so it gets no collectables");
  return false;
}

void CourseController::StartSpawning(int getCardLevel) {
  const GameManager& game = *GameManager::instance;
  const int n = static_cast<int>(gatesAdditionAreas.size());
  // With 5 gate areas, level 8 gets 3 addition and 2 subtraction gates, while level 7 gets 2 and 3
  // unless the longer first levels are on.
  additionGatesAmount = game.levelNo > 7 || game.first_levels_duration_increase ? n / 2 + 1 : n / 2;
  // Matters when there are no gate areas at all, where n / 2 + 1 would still ask for one.
  if (additionGatesAmount > n) additionGatesAmount = n;
  subtractionGatesAmount = n - additionGatesAmount;
  // Addition and subtraction each start from the whole course value, so they are shared out
  // separately and neither uses up the other's amount.
  totalAdditionGatesValue = courseValue;
  totalSubtractionGatesValue = courseValue;

  // Features build up with the course level: static obstacles from 1, dynamic ones and sweeping
  // gates from 5, multiplication and division gates from 6. Level 0 gets addition and subtraction
  // gates alone.
  if (getCardLevel >= 1 && getCardLevel <= 4) {
    SpawnObstacles(true);
  } else if (getCardLevel == 5) {
    SpawnObstacles(false);
    MovingGates();
  } else if (getCardLevel >= 6) {
    SpawnObstacles(false);
    MovingGates();
    SpawnMultiplicationGates();
  }
  SpawnAddGates();
}

// Returns null when the template is empty or the area is gone, and callers treat that as nothing
// placed. The position is relative to the area, so it follows however the area is turned.
engine::GameObject* CourseController::SpawnAt(const ObjectTemplate& objectTemplate,
                                              const engine::Ref<engine::GameObject>& area,
                                              engine::Vec3 localPosition) {
  if (!objectTemplate || !area) return nullptr;
  engine::GameObject& spawned = CustomInstantiate(objectTemplate, &area->transform());
  spawned.transform().SetLocalPosition(localPosition);
  return &spawned;
}

// Puts the object halfway along the area, the stretch that the loader keeps clear of authored
// areas. An index outside the list places nothing.
engine::GameObject* CourseController::SpawnInSpawnArea(const ObjectTemplate& objectTemplate,
                                                       int spawnArea, float x) {
  if (spawnArea < 0 || spawnArea >= static_cast<int>(spawnableAreas.size())) return nullptr;
  return SpawnAt(objectTemplate, spawnableAreas[spawnArea], {x, 0, spawnAreasDistance / 2});
}

// The gate stands at the area's own origin, so if the area sweeps from side to side the gate goes
// with it.
engine::GameObject* CourseController::PlaceGate(const engine::Ref<engine::GameObject>& area,
                                                GateType type, float value) {
  engine::GameObject* gate = SpawnAt(gateTemplate, area, {});
  if (GateController* controller = GateOf(gate)) {
    controller->gateType = type;
    controller->gateValue = value;
  }
  return gate;
}

// SpawnAddGates and SpawnMinusGates call each other, each placing one gate, so the signs alternate
// along the road. Once one sign is used up, the loop for the other fills what is left: 3 additions
// and 1 subtraction give plus, minus, plus, and SpawnAdditionGates adds the final plus. Each
// placing call takes one area, so the depth is limited by their number.
void CourseController::SpawnAddGates() {
  if (additionGatesSpawned >= additionGatesAmount) {
    SpawnSubtractionGates();
    return;
  }
  if (gateAmountNumber >= static_cast<int>(gatesAdditionAreas.size())) return;
  const auto& area = gatesAdditionAreas[gateAmountNumber++];
  const float value = GenerateIndividualAddGateValue();
  // The last gate takes all that is left instead of its draw, so the gates add up to the course
  // value: from 100, draws of 20 and 15 leave 65 for a third and last gate.
  const bool last = additionGatesSpawned == additionGatesAmount - 1;
  if (engine::GameObject* gate =
          PlaceGate(area, GateType::Addition, last ? totalAdditionGatesValue : value))
    additionGates.emplace_back(*gate);
  // Taken off after the gate is placed, because the last gate needs the remainder before this draw
  // is deducted.
  totalAdditionGatesValue -= value;
  ++additionGatesSpawned;
  ++GameManager::instance->totalPositiveGates;
  SpawnMinusGates();
}

// The counterpart of SpawnAddGates for the other sign. Both advance gateAmountNumber, which is how
// two gates avoid landing on the same area.
void CourseController::SpawnMinusGates() {
  if (subtractionGatesSpawned >= subtractionGatesAmount) {
    SpawnAdditionGates();
    return;
  }
  if (gateAmountNumber >= static_cast<int>(gatesAdditionAreas.size())) return;
  const auto& area = gatesAdditionAreas[gateAmountNumber++];
  const float value = GenerateIndividualMinusGateValue();
  const bool last = subtractionGatesSpawned == subtractionGatesAmount - 1;
  if (engine::GameObject* gate =
          PlaceGate(area, GateType::Subtraction, last ? totalSubtractionGatesValue : value))
    subtractionGates.emplace_back(*gate);
  totalSubtractionGatesValue -= value;
  ++subtractionGatesSpawned;
  ++GameManager::instance->totalNegativeGates;
  SpawnAddGates();
}

void CourseController::SpawnAdditionGates() {
  // A working copy, which the draw below reduces through its reference parameter; the member keeps
  // the value it had when the alternation ended.
  float total = totalAdditionGatesValue;
  while (additionGatesSpawned < additionGatesAmount &&
         gateAmountNumber < static_cast<int>(gatesAdditionAreas.size())) {
    const auto& area = gatesAdditionAreas[gateAmountNumber++];
    // Saved before the draw, which lowers total, so that the last gate gets the full remainder.
    const float left = total;
    const float value = GenerateIndividualAdditionGateValue(total);
    const bool last = additionGatesSpawned == additionGatesAmount - 1;
    if (engine::GameObject* gate = PlaceGate(area, GateType::Addition, last ? left : value))
      additionGates.emplace_back(*gate);
    ++additionGatesSpawned;
    ++GameManager::instance->totalPositiveGates;
  }
}

void CourseController::SpawnSubtractionGates() {
  float total = totalSubtractionGatesValue;
  while (subtractionGatesSpawned < subtractionGatesAmount &&
         gateAmountNumber < static_cast<int>(gatesAdditionAreas.size())) {
    const auto& area = gatesAdditionAreas[gateAmountNumber++];
    const float left = total;
    const float value = GenerateIndividualSubstractionGateValue(total);
    const bool last = subtractionGatesSpawned == subtractionGatesAmount - 1;
    if (engine::GameObject* gate = PlaceGate(area, GateType::Subtraction, last ? left : value))
      subtractionGates.emplace_back(*gate);
    ++subtractionGatesSpawned;
    ++GameManager::instance->totalNegativeGates;
  }
}

// Only draws; the caller deducts the result. The variants that take a total deduct it themselves,
// so swapping one for the other would deduct twice or not at all.
float CourseController::GenerateIndividualAddGateValue() {
  return DrawGateValue(totalAdditionGatesValue, courseValue);
}

float CourseController::GenerateIndividualMinusGateValue() {
  return DrawGateValue(totalSubtractionGatesValue, courseValue);
}

float CourseController::GenerateIndividualAdditionGateValue(float& totalGatesValue) {
  const float value = DrawGateValue(totalGatesValue, courseValue);
  totalGatesValue -= value;
  return value;
}

float CourseController::GenerateIndividualSubstractionGateValue(float& totalGatesValue) {
  const float value = DrawGateValue(totalGatesValue, courseValue);
  totalGatesValue -= value;
  return value;
}

// Only areas bearing the single-gate name sweep. The mover sits on the area and not on the gate,
// so this works before any gate has been placed, as StartSpawning does.
void CourseController::MovingGates() {
  auto start = [](const std::vector<engine::Ref<engine::GameObject>>& areas) {
    for (const auto& area : areas)
      if (area && area->name == kSingleGateName)
        if (auto* mover = area->GetComponent<ObjectAnimation>()) mover->isMoving = true;
  };
  start(gatesAdditionAreas);
  start(gatesMultiplicationAreas);
}

void CourseController::SpawnMultiplicationGates() {
  GameManager& game = *GameManager::instance;
  for (const auto& area : gatesMultiplicationAreas) {
    engine::GameObject* gate = PlaceGate(area, GateType::Multiplication, 2);
    // An even choice between 0 and 1. On 1 the gate becomes a division but keeps the factor 2, so
    // it halves where it would have doubled.
    if (engine::Random::Range(0, 2) == 1) {
      if (GateController* controller = GateOf(gate)) controller->gateType = GateType::Division;
      ++game.totalNegativeGates;
    } else {
      ++game.totalPositiveGates;
    }
  }
}

void CourseController::SpawnObstacles(bool isOnlyStatic) {
  const GameManager& game = *GameManager::instance;
  auto add = [](std::vector<ObjectTemplate>& list, const ObjectTemplate& extra) {
    if (extra) list.push_back(extra);
  };
  // The extras go into the member lists, so a second call on the same controller would add them
  // again and make them come up more often. An empty template is left out, so the later draw
  // cannot pick one.
  if (game.spikes_obstacles) {
    add(leftStaticObstacles, leftSpikeStaticObstacle);
    add(rightStaticObstacles, rightSpikeStaticObstacle);
  }
  if (game.jump_obstacles && game.levelNo > 14) {
    add(leftStaticObstacles, leftJumpStaticObstacle);
    add(rightStaticObstacles, rightJumpStaticObstacle);
  }
  for (const auto& area : obstaclesAreas) {
    // Early courses skip the draw altogether. When a dynamic obstacle is drawn but none are
    // available, the area stays empty.
    if (isOnlyStatic || engine::Random::Range(0, 2) == 0) {
      SpawnStaticObstacle(area);
    } else if (!dynamicObstacles.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(dynamicObstacles.size()));
      SpawnAt(dynamicObstacles[pick], area, {});
    }
  }
}

void CourseController::SpawnStaticObstacle(const engine::Ref<engine::GameObject>& area) {
  const auto& list = staticObstaclePosition != 0 ? rightStaticObstacles : leftStaticObstacles;
  if (!list.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(list.size()));
    SpawnAt(list[pick], area, {});
  }
  // Switches sides even if nothing could be placed. Areas with a dynamic obstacle do not pass
  // through here, so static obstacles keep alternating across them.
  staticObstaclePosition = staticObstaclePosition != 0 ? 0 : 1;
}

void CourseController::RandomizeCollectableParents(int getCardLevel) {
  // Leaves out the last spawn area: with 5 areas the draw covers indices 0 to 3.
  const int count = static_cast<int>(spawnableAreas.size()) - 1;
  auto draw = [count] { return engine::Random::Range(0, count); };
  randomMoneyParent1 = draw();
  randomMoneyParent2 = draw();
  randomKeyParent = draw();
  randomColorGateParent = draw();
  randomGemParent = draw();
  // The first money area stays fixed and each loop moves one other item off the rest, so later
  // loops do not undo earlier ones. If all draw 2, the second money may move to 0, the colour gate
  // to 1 and the key to 3. A loop rules out at most three areas, so four choices are enough; the
  // gem rules out four and needs five.
  while (randomMoneyParent2 == randomMoneyParent1 || randomMoneyParent2 == randomColorGateParent ||
         randomMoneyParent2 == randomKeyParent)
    randomMoneyParent2 = draw();
  while (randomColorGateParent == randomMoneyParent1 ||
         randomColorGateParent == randomMoneyParent2 || randomColorGateParent == randomKeyParent)
    randomColorGateParent = draw();
  while (randomKeyParent == randomMoneyParent1 || randomKeyParent == randomMoneyParent2 ||
         randomKeyParent == randomColorGateParent)
    randomKeyParent = draw();
  if (getCardLevel >= 5)
    while (randomGemParent == randomMoneyParent1 || randomGemParent == randomMoneyParent2 ||
           randomGemParent == randomKeyParent || randomGemParent == randomColorGateParent)
      randomGemParent = draw();
}

// Courses below level 2 get a single money collectable, though an area is still set aside for the
// second.
void CourseController::MoneySpawn(int getCardLevel) {
  SpawnInSpawnArea(moneyCollectable, randomMoneyParent1, MoneySideDraw());
  if (getCardLevel >= 2) SpawnInSpawnArea(moneyCollectable, randomMoneyParent2, MoneySideDraw());
}

void CourseController::CollectablesSpawn() {
  const GameManager& game = *GameManager::instance;
  if (game.levelNo <= 3) return;
  SpawnInSpawnArea(keyCollectable, randomKeyParent, MoneySideDraw());
  // Points at the template to avoid copying it; other spawnable types give no skin. The skin waits
  // near the start and belongs to the controller, so it uses up none of the drawn areas.
  const ObjectTemplate* skin = game.spawnableType == 0   ? &handSkinCollectable
                               : game.spawnableType == 3 ? &cardBackSkinCollectable
                                                         : nullptr;
  if (skin && *skin) {
    engine::GameObject& spawned = CustomInstantiate(*skin, &transform());
    spawned.transform().SetPosition(kSkinCollectablePosition);
  }
}

void CourseController::SpawnColorGates(int getCardLevel) {
  if (getCardLevel <= 0 || colorGates.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(colorGates.size()));
  SpawnInSpawnArea(colorGates[pick], randomColorGateParent, 0);
}

// The level test matches the one in RandomizeCollectableParents; below level 5 the gem's area was
// not kept apart from the others.
void CourseController::SpawnGems(int getCardLevel) {
  if (getCardLevel > 4 && !GameManager::instance->hideGems)
    SpawnInSpawnArea(gemCollectable, randomGemParent, 0);
}

void CourseController::EolSpawning(int getCardLevel, bool needToSpawnRvGate) {
  const GameManager* game = GameManager::instance.get();
  if (game && IsCurvedCourse(*game, getCardLevel) && coursePath) {
    coursePath->SpawnEol(eol, upgradeGate, getCardLevel);
    return;
  }
  // Passing false for needToSpawnRvGate leaves the gate out but still keeps its room, so the end
  // zone stands in the same place either way.
  const bool due = game && UpgradeGateDue(*game, getCardLevel);
  StraightEol(due, due && needToSpawnRvGate);
}

// The end zone one area length past the last spawn area; where the upgrade gate is due, the gate
// stands 2 units past the area and the end zone one area length beyond the gate.
void CourseController::StraightEol(bool upgradeGateDue, bool spawnUpgradeGate) {
  // The areas are in road order, so the last in the list is the farthest. Without any, distances
  // are measured from the controller itself.
  engine::Vec3 last = spawnableAreas.empty() || !spawnableAreas.back()
                          ? transform().position()
                          : spawnableAreas.back()->transform().position();
  // With areas 10 long and the last one at z 60, the end zone stands at 70. When the upgrade gate
  // is due, the gate stands at 72 and the end zone at 82.
  const float d = spawnAreasDistance;
  if (spawnUpgradeGate && upgradeGate) {
    engine::GameObject& gate = upgradeGate(world(), &transform());
    gate.transform().SetPosition(last + engine::Vec3{0, 0, d + kUpgradeGateGap});
    _upgradeGateObject = engine::Ref<engine::GameObject>(gate);
  }
  if (eol) {
    engine::GameObject& zone = eol(world(), &transform());
    zone.transform().SetPosition(last +
                                 engine::Vec3{0, 0, upgradeGateDue ? d + kUpgradeGateGap + d : d});
    _eolObject = engine::Ref<engine::GameObject>(zone);
  }
}

// --- preset courses
// -------------------------------------------------------------------------------

void CourseController::CustomLevelGeneration(int getCardLevel, float getCourseValue) {
  // Expects the gates to be listed in additionGates and subtractionGates already, with their
  // amounts set; here they only receive values. The totals are reset first because the two setup
  // steps draw from them.
  GameManager* game = GameManager::instance.get();
  if (!game) {
    engine::Log::Error("Course: no game manager, so the preset course cannot be finished");
    return;
  }
  getCourseValue = PlayableCourseValue(getCourseValue, game->levelNo);
  courseValue = getCourseValue;
  totalAdditionGatesValue = getCourseValue;
  totalSubtractionGatesValue = getCourseValue;
  _isCurved = IsCurvedCourse(*game, getCardLevel) && coursePath;
  EolSpawning(getCardLevel, true);
  SetupAdditionGatesValuesForCustomPreset();
  SetupSubstractionGatesValuesForCustomPreset();
  GenerateCurveRoadMesh(getCardLevel);
}

// The remainder goes to the gate whose number equals additionGatesAmount, so that amount has to
// match the length of the list for the gates to add up to the course value. An entry without a
// gate still uses up its share.
void CourseController::SetupAdditionGatesValuesForCustomPreset() {
  for (std::size_t i = 0; i < additionGates.size(); ++i) {
    const float value = GenerateIndividualAddGateValue();
    if (GateController* gate = GateOf(additionGates[i].get()))
      gate->gateValue =
          static_cast<int>(i + 1) == additionGatesAmount ? totalAdditionGatesValue : value;
    totalAdditionGatesValue -= value;
  }
}

// Works like the addition side but on its own total, so the two can run in either order.
void CourseController::SetupSubstractionGatesValuesForCustomPreset() {
  for (std::size_t i = 0; i < subtractionGates.size(); ++i) {
    const float value = GenerateIndividualMinusGateValue();
    if (GateController* gate = GateOf(subtractionGates[i].get()))
      gate->gateValue =
          static_cast<int>(i + 1) == subtractionGatesAmount ? totalSubtractionGatesValue : value;
    totalSubtractionGatesValue -= value;
  }
}

// Relies on the caller having checked that a game manager exists. Levels below _specialLevel1 and
// presets without a path controller get no mesh from here.
void CourseController::GenerateCurveRoadMesh(int) {
  if (GameManager::instance->levelNo >= _specialLevel1 && coursePath)
    coursePath->RoadMeshCreatorForCustomLevelPresets();
}

// --- recreation
// -----------------------------------------------------------------------------------

void CourseController::TransactComponentFields(GateController* to, const GateController* from) {
  if (!to || !from) return;
  to->gateType = from->gateType;
  to->gateColor = from->gateColor;
  to->gateValue = from->gateValue;
  to->randomLinearLevel = from->randomLinearLevel;
}

// Replaces each remembered object with a new one from its template, under the same parent and at
// the same local position. Objects that are gone, or whose template is empty, are skipped.
void CourseController::RegenerateTemplatesAndValues() {
  for (HelpContainer& container : _helpContainers) {
    engine::GameObject* old = container.spawnedObject.get();
    if (!old || !container.objectTemplate) continue;
    engine::GameObject& fresh = container.objectTemplate(world(), old->transform().parent());
    fresh.name += " Recreated";
    fresh.transform().SetLocalPosition(old->transform().localPosition());
    TransactComponentFields(GateOf(&fresh), GateOf(old));
    // The old object is switched off, not destroyed, so it still exists under the same parent.
    old->SetActive(false);
    // The gate lists must follow the swap, or values set later would go to the inactive gates.
    for (auto* gates : {&additionGates, &subtractionGates})
      for (auto& gate : *gates)
        if (gate.get() == old) gate = engine::Ref<engine::GameObject>(fresh);
    // Keeps the record current, so running this again replaces the new object and not the one
    // already switched off.
    container.spawnedObject = engine::Ref<engine::GameObject>(fresh);
  }
}

}  // namespace deckrunner
