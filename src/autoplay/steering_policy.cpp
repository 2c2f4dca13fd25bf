#include "autoplay/steering_policy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace deckrunner {
namespace {

// Things further ahead than this are not looked at yet.
constexpr float kLookAhead = 9.0f;
// Items closer than this along the course are taken as one row to choose from.
constexpr float kRowDepth = 1.5f;
// Half the width of what the card touches when it passes something.
constexpr float kReach = 0.35f;
constexpr float kRoadEdge = 0.7f;
// Candidate lanes tried across the road.
constexpr std::array<float, 7> kLanes = {-0.7f, -0.45f, -0.2f, 0.0f, 0.2f, 0.45f, 0.7f};

float Number(const nlohmann::json& object, const char* key, float fallback = 0) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

bool IsObstacle(const std::string& kind) {
  return kind == "obstacle" || kind == "static" || kind == "spike" || kind == "jump" ||
         kind == "dynamic" || kind == "fire doors" || kind == "ground fire" || kind == "button";
}

}  // namespace

float ItemWorth(const nlohmann::json& item, float cardValue) {
  std::string kind = item.value("kind", std::string());
  float value = Number(item, "value");
  if (kind == "addition") return value;
  if (kind == "subtraction") return -value;
  if (kind == "multiplication") return cardValue * value - cardValue;
  if (kind == "division") return value > 0 ? -(cardValue - cardValue / value) : 0;
  if (kind == "color") return 0.15f * cardValue + 1;
  if (kind == "money" || kind == "gem" || kind == "key") return 0.05f * cardValue + 1;
  if (IsObstacle(kind)) return -0.2f * cardValue - 1;
  return 0;
}

SteeringChoice ChooseLateral(const nlohmann::json& runner) {
  float here = Number(runner, "distance");
  float lateral = Number(runner, "lateral");
  float cardValue = Number(runner, "cardValue", 10);
  SteeringChoice choice{std::clamp(lateral, -kRoadEdge, kRoadEdge), here + kLookAhead};

  auto course = runner.find("course");
  if (course == runner.end() || !course->is_array()) return choice;
  // The first row ahead that has not been passed decides the lane.
  float rowStart = -1;
  for (const auto& item : *course) {
    if (!item.is_object() || item.value("passed", false)) continue;
    float d = Number(item, "distance");
    if (d < here || d > here + kLookAhead) continue;
    if (rowStart < 0 || d < rowStart) rowStart = d;
  }
  if (rowStart < 0) return choice;

  float bestScore = -1e30f;
  for (float lane : kLanes) {
    float score = 0;
    for (const auto& item : *course) {
      if (!item.is_object() || item.value("passed", false)) continue;
      float d = Number(item, "distance");
      if (d < rowStart || d > rowStart + kRowDepth) continue;
      // A gate spans its half of the road; smaller things are touched only when close.
      std::string kind = item.value("kind", std::string());
      float reach = IsObstacle(kind) ? kReach + 0.15f : kReach;
      float off = std::fabs(Number(item, "lateral") - lane);
      if (off > reach) continue;
      // A gain counts most when the card passes through its middle, well clear of the
      // neighbouring door; a loss counts wherever it is touched.
      float worth = ItemWorth(item, cardValue);
      score += worth > 0 ? worth * (1 - 0.5f * off / reach) : worth;
    }
    // Prefer lanes that need less steering when the choice is otherwise even.
    score -= 0.01f * std::fabs(lane - lateral);
    if (score > bestScore) {
      bestScore = score;
      choice.lateral = lane;
    }
  }
  choice.forDistance = rowStart;
  return choice;
}

}  // namespace deckrunner
