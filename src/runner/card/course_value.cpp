#include "runner/card/course_value.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "runner/card/card_controller.h"

namespace deckrunner {
namespace {

constexpr float kLinearStartValue = 25;
// A saved course level far beyond play would make the value table huge; the values are endless
// by then anyway.
constexpr int kLinearTableLevels = 2000;
// The first card's own course values cover course levels 0 to this one.
constexpr int kFirstCardListedLevels = 6;

// factor^count by repeated multiplication in single precision, as the course values are tuned.
float Power(float factor, int count) {
  float result = 1;
  for (int i = 0; i < count && std::isfinite(result); ++i) result *= factor;
  return result;
}

const std::vector<CardLevelData>& Levels(const CardController& card) {
  static const std::vector<CardLevelData> kNone;
  return card.cardData ? card.cardData->cardLevelData : kNone;
}

bool Unlocked(const CardVariables& record, std::size_t level) {
  return level < record.cardsUnlocked.size() && record.cardsUnlocked[level];
}

float LinearValueAt(const std::vector<float>& table, int courseLevel) {
  const auto index = static_cast<std::size_t>(std::clamp(courseLevel, 0, kLinearTableLevels));
  return table[std::min(index, table.size() - 1)];
}

// The price still missing to the first level the player does not own yet and the card has not
// reached; the course value of the course level when there is none.
float LinearOutcomeValue(const CardController& card, const CardVariables& record, float fallback) {
  const auto& levels = Levels(card);
  if (levels.empty()) return 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const CardLevelData& level = levels[i];
    if (!Unlocked(record, i) && level.cardPrice > card.cardValue &&
        level.cardLevel > card.cardLevel)
      return level.cardPrice - card.cardValue;
  }
  return fallback;
}

const std::vector<int>* OutcomeList(const CardController& card, const std::string& type) {
  if (type == "animal") return &card.animalCourseCardOutcomeLevel;
  if (type == "rarity") return &card.rarityCourseCardOutcomeLevel;
  if (type == "mix") return &card.mixCourseCardOutcomeLevel;
  return nullptr;
}

// The price still missing to the level the outcome list aims at for this course level. A list
// without an entry, an entry beyond the card's levels, or a level the card has already reached
// takes the search of the "linear" outcome instead.
float ListedOutcomeValue(const CardController& card, const CardVariables& record,
                         const std::vector<int>& list, float fallback) {
  const auto& levels = Levels(card);
  const int at = card.courseLevel;
  if (at >= 0 && static_cast<std::size_t>(at) < list.size()) {
    const int target = list[static_cast<std::size_t>(at)];
    if (target >= 0 && static_cast<std::size_t>(target) < levels.size()) {
      const float price = levels[static_cast<std::size_t>(target)].cardPrice;
      if (price > card.cardValue) return price - card.cardValue;
    }
  }
  return LinearOutcomeValue(card, record, fallback);
}

void PlanLinear(const GameManager& game, const CardController& card, const CardVariables& record,
                CoursePlan& plan) {
  auto buildTable = [&] {
    plan.coursesValues = LinearCourseValues(card.courseLevel);
    if (card.courseLevel >= 0)
      plan.courseLevelValueMultiplier =
          LinearCourseMultiplier(std::min(card.courseLevel, kLinearTableLevels));
  };
  if (!game.card_outcome_no_duplicates) {
    const auto firstCount = static_cast<int>(card.firstLinearCourses.size());
    if (game.ftue_levels && game.levelNo >= 1 && game.levelNo <= firstCount) {
      plan.kind = CourseKind::FirstLinearCourse;
      plan.firstCourseIndex = static_cast<std::size_t>(game.levelNo - 1);
      return;
    }
    buildTable();
    plan.courseValue = LinearValueAt(plan.coursesValues, card.courseLevel);
    plan.kind = CourseKind::Generated;
    return;
  }
  buildTable();
  const float byCourseLevel = LinearValueAt(plan.coursesValues, card.courseLevel);
  // An outcome type the game does not know plays as the default "linear" one: a level without a
  // course could never reach its end zone.
  if (const std::vector<int>* list = OutcomeList(card, game.card_outcome_type))
    plan.courseValue = ListedOutcomeValue(card, record, *list, byCourseLevel);
  else
    plan.courseValue = LinearOutcomeValue(card, record, byCourseLevel);
  plan.kind = CourseKind::Generated;
}

void PlanClassic(const GameManager& game, const CardController& card, const CardVariables& record,
                 CoursePlan& plan) {
  const auto& levels = Levels(card);
  float price = 0;
  if (levels.size() > 1)
    price = levels[1].cardPrice;
  else if (!levels.empty())
    price = levels[0].cardPrice;
  const int L = card.courseLevel;
  const auto& listed = card.startCourseProgression;
  if (record.isFirstCard) {
    plan.courseLevelValueMultiplier = 1.7f;
    if (L > kFirstCardListedLevels || L >= static_cast<int>(listed.size()))
      plan.courseValue = price * Power(1.7f, L + 1);
    else
      plan.courseValue = listed[static_cast<std::size_t>(std::max(L, 0))];
  } else if (game.course_economy == "slow") {
    plan.courseLevelValueMultiplier = 1.6f;
    plan.courseValue = price / 1.6f * Power(1.6f, L);
  } else if (game.course_economy == "medium") {
    plan.courseLevelValueMultiplier = 1.7f;
    plan.courseValue = price * Power(1.7f, L + 1);
  } else if (game.course_economy == "fast") {
    plan.courseLevelValueMultiplier = 1.8f;
    plan.courseValue = price * Power(1.8f, L + 1);
  }
  if (game.levelNo > 3) {
    plan.kind = CourseKind::Generated;
  } else if (game.ftue_levels && game.levelNo >= 1 &&
             static_cast<std::size_t>(game.levelNo) <= card.firstCourses.size()) {
    plan.kind = CourseKind::FirstCourse;
    plan.firstCourseIndex = static_cast<std::size_t>(game.levelNo - 1);
  } else {
    plan.kind = CourseKind::PlainGenerated;
  }
}

}  // namespace

float LinearCourseMultiplier(int courseLevel) {
  if (courseLevel < 6) return 1.2f;
  if (courseLevel < 17) return 1.15f;
  if (courseLevel <= 36) return 1.1f;
  return 1.05f;
}

std::vector<float> LinearCourseValues(int courseLevel) {
  const int last = std::clamp(courseLevel, -1, kLinearTableLevels);
  std::vector<float> values = {kLinearStartValue};
  for (int i = 0; i <= last; ++i)
    values.push_back(values[static_cast<std::size_t>(i)] * LinearCourseMultiplier(i));
  return values;
}

CoursePlan PlanCourse(const GameManager& game, const CardController& card,
                      const CardVariables& record) {
  CoursePlan plan;
  plan.courseValue = card.courseValue;
  plan.courseLevelValueMultiplier = card.courseLevelValueMultiplier;
  plan.coursesValues = card.coursesValues;
  if (game.linear_progression)
    PlanLinear(game, card, record, plan);
  else
    PlanClassic(game, card, record, plan);
  return plan;
}

}  // namespace deckrunner
