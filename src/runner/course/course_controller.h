#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "runner/course/help_container.h"
#include "runner/gates/gate_types.h"

namespace deckrunner {

class CoursePathController;
class GameManager;
class GateController;

// The root of one course. It picks a track layout, shuffles and places the layout's spawn areas,
// fills them with value gates whose amounts add up to the course value, multiplication and
// division gates, money, key, gem and skin collectables, a colour gate and obstacles, and places
// the end zone and, on some levels, the rewarded upgrade gate. Preset courses are authored whole
// and only get their gate amounts and end zone here. The most recently created root is
// `instance`.
class CourseController : public engine::Component {
 public:
  static engine::Ref<CourseController> instance;

  // --- authored --------------------------------------------------------------------------------
  // Track layouts: entry 0 is the first course, entries 1-4 early courses, 5 and up later ones.
  std::vector<ObjectTemplate> coursesLevels;
  // The same, longer, used while the first levels are made longer.
  std::vector<ObjectTemplate> increasedDurationCoursesLevels;
  float spawnAreasDistance = 8;
  ObjectTemplate gateTemplate;
  ObjectTemplate upgradeGate;
  ObjectTemplate keyCollectable;
  ObjectTemplate cardBackSkinCollectable;
  ObjectTemplate handSkinCollectable;
  ObjectTemplate moneyCollectable;
  ObjectTemplate gemCollectable;
  std::vector<ObjectTemplate> colorGates;
  std::vector<ObjectTemplate> dynamicObstacles;
  std::vector<ObjectTemplate> leftStaticObstacles;
  std::vector<ObjectTemplate> rightStaticObstacles;
  ObjectTemplate leftSpikeStaticObstacle;
  ObjectTemplate rightSpikeStaticObstacle;
  ObjectTemplate leftJumpStaticObstacle;
  ObjectTemplate rightJumpStaticObstacle;
  ObjectTemplate eol;
  // First level number on which preset courses lay their road along their path.
  int _specialLevel1 = 4;

  // --- state of one build ------------------------------------------------------------------------
  // The track layout spawned for this course.
  engine::Ref<engine::GameObject> course;
  // Spawn areas in course order, then their gate, multiply and obstacle areas in that order.
  std::vector<engine::Ref<engine::GameObject>> spawnableAreas;
  std::vector<engine::Ref<engine::GameObject>> gatesAdditionAreas;
  std::vector<engine::Ref<engine::GameObject>> gatesMultiplicationAreas;
  std::vector<engine::Ref<engine::GameObject>> obstaclesAreas;
  // Side of the next static obstacle: 0 left, otherwise right; flips after each one.
  int staticObstaclePosition = 0;
  float courseValue = 0;
  int additionGatesAmount = 0;
  int subtractionGatesAmount = 0;
  // Value gates of each kind in spawn order (authored on presets).
  std::vector<engine::Ref<engine::GameObject>> additionGates;
  std::vector<engine::Ref<engine::GameObject>> subtractionGates;
  int additionGatesSpawned = 0;
  int subtractionGatesSpawned = 0;
  int gateAmountNumber = 0;
  int randomMoneyParent1 = 0;
  int randomMoneyParent2 = 0;
  int randomKeyParent = 0;
  int randomColorGateParent = 0;
  int randomGemParent = 0;
  float totalAdditionGatesValue = 0;
  float totalSubtractionGatesValue = 0;
  // Set by the layout's path component when it is created.
  engine::Ref<CoursePathController> coursePath;
  // Every object this root spawned, with its template.
  std::vector<HelpContainer> _helpContainers;
  // The end zone and the upgrade gate of this course, once placed.
  engine::Ref<engine::GameObject> _eolObject;
  engine::Ref<engine::GameObject> _upgradeGateObject;

  // --- building ----------------------------------------------------------------------------------
  // Builds a generated course for the card's course level and course value.
  void LevelGeneration(int getCardLevel, float getCourseValue);
  // Finishes an authored preset course: its gate amounts and its end zone.
  void CustomLevelGeneration(int getCardLevel, float getCourseValue);

  void SetCourseVariables(int getCardLevel, float getCourseValue);
  void StartSpawning(int getCardLevel);
  void RandomizeCollectableParents(int getCardLevel);
  void MoneySpawn(int getCardLevel);
  void CollectablesSpawn();
  void SpawnColorGates(int getCardLevel);
  void SpawnGems(int getCardLevel);
  void EolSpawning(int getCardLevel, bool needToSpawnRvGate);
  void SpawnObstacles(bool isOnlyStatic);
  void MovingGates();
  void SpawnMultiplicationGates();
  // Value gates alternate: addition, subtraction, addition, ... from the first gate area, and the
  // kind that is left over fills the rest.
  void SpawnAddGates();
  void SpawnMinusGates();
  void SpawnAdditionGates();
  void SpawnSubtractionGates();
  float GenerateIndividualAddGateValue();
  float GenerateIndividualMinusGateValue();
  // Draw a gate amount from the running total and take it off.
  float GenerateIndividualAdditionGateValue(float& totalGatesValue);
  float GenerateIndividualSubstractionGateValue(float& totalGatesValue);
  void SetupAdditionGatesValuesForCustomPreset();
  void SetupSubstractionGatesValuesForCustomPreset();
  void GenerateCurveRoadMesh(int getCardLevel);
  // With fixed first levels, every recorded object is made afresh from its template, keeping its
  // place and its gate settings, and the original is hidden.
  void RegenerateTemplatesAndValues();
  // Copies the gate settings (type, colour, value, level on offer) when both gates exist.
  static void TransactComponentFields(GateController* to, const GateController* from);
  // Spawns a template under a parent and records the pair.
  engine::GameObject& CustomInstantiate(const ObjectTemplate& objectTemplate,
                                        engine::Transform* parent);

  // Whether the upgrade gate belongs on this course: rewarded upgrades at the end are on, the
  // course level is above 4 and the level number has reached the setting's level.
  static bool UpgradeGateDue(const GameManager& game, int getCardLevel);
  // How far past the end of the last spawn area the upgrade gate stands.
  static constexpr float kUpgradeGateGap = 2.0f;
  // Whether this course was laid along its path (and the runner follows it).
  bool IsCurved() const { return _isCurved; }

  // --- seeing the course -------------------------------------------------------------------------
  // Everything placed on the course in course order: {kind, value (when it has one), distance
  // (along the course), lateral, passed}.
  nlohmann::json DescribeItems() const;
  // Distance along the course and lateral offset of a world position (straight: z and x; curved:
  // distance along the path and signed offset to its right).
  float DistanceAlong(engine::Vec3 worldPosition) const;
  float LateralOffset(engine::Vec3 worldPosition) const;

  void Awake() override;
  void Start() override;

 private:
  void CollectAreas(engine::GameObject& spawnArea);
  bool HasRoomForCollectables(int getCardLevel) const;
  // Spawns a template in an area at a local position, or nothing when either is missing.
  engine::GameObject* SpawnAt(const ObjectTemplate& objectTemplate,
                              const engine::Ref<engine::GameObject>& area,
                              engine::Vec3 localPosition);
  engine::GameObject* SpawnInSpawnArea(const ObjectTemplate& objectTemplate, int spawnArea,
                                       float x);
  engine::GameObject* PlaceGate(const engine::Ref<engine::GameObject>& area, GateType type,
                                float value);
  void SpawnStaticObstacle(const engine::Ref<engine::GameObject>& area);
  void StraightEol(bool upgradeGateDue, bool spawnUpgradeGate);
  void DestroyOtherPathRoads();

  bool _isCurved = false;
  bool _courseFailed = false;
};

}  // namespace deckrunner
