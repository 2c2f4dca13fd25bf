#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace deckrunner {

// Tags by which the course builder finds the parts of a track layout.
inline constexpr const char* kSpawnAreasTag = "Spawn Areas";
inline constexpr const char* kGateAmountAreaTag = "Gate Amount Area";
inline constexpr const char* kGateMultiplyAreaTag = "Gate Multiply Area";
inline constexpr const char* kObstaclesAreaTag = "Obstacles Area";
inline constexpr const char* kPathRoadTag = "Path Road";
// Gate and multiply areas of this name carry a side-to-side mover.
inline constexpr const char* kSingleGateName = "Single Gate";

enum class CourseAreaKind { Gate, Multiply, Obstacle };

// A side-to-side sweep: half the travel across the road and sweeps per second factor.
struct CourseMover {
  float movingLength = 0;
  float movingSpeed = 0;
};

// Where one value gate, multiplication gate or obstacle goes inside a spawn area.
struct CourseAreaPlan {
  CourseAreaKind kind = CourseAreaKind::Gate;
  // Local to the spawn area: x across the road, z along it from the area's start.
  engine::Vec3 position;
  // Set on a "Single Gate" area: the mover it carries, switched off until the builder starts it.
  std::optional<CourseMover> mover;
};

// One section of a track layout, made from a named section of the layout file.
struct SpawnAreaPlan {
  std::string section;
  std::vector<CourseAreaPlan> areas;
};

// The bezier path of a curved layout: anchors in the course's space (y = 0), with the straight
// run-out after the last authored anchor already added. Spawn area i stands on anchor
// spawnableNumber / 3 + i + 1.
struct CoursePathPlan {
  int spawnableNumber = 0;
  std::vector<engine::Vec3> anchors;
  // Anchors that came from the file; the rest is the run-out.
  int authoredAnchors = 0;
};

struct CourseLayoutPlan {
  std::string name;
  std::vector<SpawnAreaPlan> spawnAreas;
  std::optional<CoursePathPlan> path;

  int AreaCount(CourseAreaKind kind) const;
};

enum class CourseItemKind {
  AdditionGate,
  SubtractionGate,
  MultiplicationGate,
  DivisionGate,
  ColorGate,
  Money,
  Key,
  Gem,
  HandSkin,
  CardBackSkin,
  StaticObstacle,
  SpikeObstacle,
  JumpObstacle,
  DynamicObstacle,
};

// One thing placed by hand on an authored course.
struct CourseItemPlan {
  CourseItemKind kind = CourseItemKind::Money;
  // Local to its spawn area.
  engine::Vec3 position;
  // Amount of a value gate on a first course (drawn on presets); factor of a multiplication or
  // division gate.
  float value = 0;
  // Colour gates: the gate colour (0 silver, 1 gold, 2 diamond).
  int color = 0;
  // Static, spike and jump obstacles: on the right half of the road.
  bool right = false;
  // Static and dynamic obstacles: which of the templates, counted round when there are fewer.
  int variant = 0;
  // Gates that sweep from side to side in a "Single Gate" area.
  std::optional<CourseMover> mover;
};

struct AuthoredSpawnAreaPlan {
  std::vector<CourseItemPlan> items;
};

// A course authored whole: the first courses (complete, with their gate amounts) and the presets
// (whose addition and subtraction amounts are drawn from the course value when they are used).
struct AuthoredCoursePlan {
  std::string name;
  std::vector<AuthoredSpawnAreaPlan> spawnAreas;

  int ItemCount(CourseItemKind kind) const;
};

// Everything the course builder reads from assets/courses.
struct CourseContent {
  // Length of one spawn area along the course.
  float spawnAreasDistance = 8;
  // Full width of the road surface; the runner keeps within its middle.
  float roadWidth = 2;
  std::vector<CourseLayoutPlan> coursesLevels;
  std::vector<CourseLayoutPlan> increasedDurationCoursesLevels;
  std::vector<AuthoredCoursePlan> firstCourses;
  std::vector<AuthoredCoursePlan> firstLinearCourses;
  std::vector<AuthoredCoursePlan> customLevelsPresets;
};

}  // namespace deckrunner
