#pragma once

#include <cstddef>
#include <vector>

namespace deckrunner {

class CardController;
class GameManager;
struct CardVariables;

// What a level's course is built from.
enum class CourseKind {
  // The generated course, or the fixed preset of the level when fixed first levels are on.
  Generated,
  // The generated course without looking at presets (the first levels of classic progression).
  PlainGenerated,
  // An authored first course, used whole.
  FirstCourse,
  FirstLinearCourse,
  // No course at all, only the scenery.
  None,
};

// The course of a level: its kind, the authored first course it uses, and the course value with
// the numbers it was worked out from.
struct CoursePlan {
  CourseKind kind = CourseKind::None;
  std::size_t firstCourseIndex = 0;
  // The card's previous value when no rule sets it.
  float courseValue = 0;
  float courseLevelValueMultiplier = 0;
  // Linear progression: the course value of every course level up to the card's.
  std::vector<float> coursesValues;
};

// The growth of the linear course value from course level i to i + 1.
float LinearCourseMultiplier(int courseLevel);
// Linear progression: 25 at course level 0, then each level grows by its multiplier; the list
// reaches one level past `courseLevel`.
std::vector<float> LinearCourseValues(int courseLevel);

// Works out the course of the current level for the card's character, course level, value and
// level, the game's progression and settings, and the card's saved record. Reads the card's
// authored lists and its previous course numbers; changes nothing.
CoursePlan PlanCourse(const GameManager& game, const CardController& card,
                      const CardVariables& record);

}  // namespace deckrunner
