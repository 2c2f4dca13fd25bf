// The runner card's course: which course this level gets, its value, and the scenery of the
// card's level.
#include <algorithm>
#include <vector>

#include "cards/card_helpers.h"
#include "cards/card_hooks.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "runner/card/card_controller.h"
#include "runner/card/course_value.h"
#include "runner/card/runner_card_context.h"
#include "runner/card/upgrade_steps.h"
#include "runner/course/course_controller.h"
#include "runner/environment/environment_controller.h"

namespace deckrunner {
namespace {

// The root of the course just spawned; a template without one leaves the course as it is.
CourseController* SpawnedController(const engine::GameObject& spawned) {
  CourseController* controller = CourseController::instance.get();
  if (controller && controller->transform().IsChildOf(spawned.transform())) return controller;
  engine::Log::Warning("runner card: the course \"" + spawned.name +
                       "\" has no course root to build it");
  return nullptr;
}

}  // namespace

void CardController::LoadCourse() {
  StartRoutine(LoadCourseRoutine());
}

engine::Routine CardController::LoadCourseRoutine() {
  _isCourseLoaded = false;
  co_await engine::WaitUntil{&runner_card::SaveLoaded};
  const GameManager& game = runner_card::Game();
  if (!game.courseSpawnDisabled && cardData) {
    const CoursePlan plan = PlanCourse(game, *this, Record());
    courseValue = plan.courseValue;
    courseLevelValueMultiplier = plan.courseLevelValueMultiplier;
    coursesValues = plan.coursesValues;
    switch (plan.kind) {
      case CourseKind::Generated:
        GenerateCourse();
        break;
      case CourseKind::PlainGenerated:
        CommonSpawnCourse();
        break;
      case CourseKind::FirstCourse:
        SpawnWholeCourse(firstCourses[plan.firstCourseIndex]);
        break;
      case CourseKind::FirstLinearCourse:
        SpawnWholeCourse(firstLinearCourses[plan.firstCourseIndex]);
        break;
      case CourseKind::None:
        break;
    }
    SetEnvironmentOfLevel();
  }
  _isCourseLoaded = true;
  if (const auto& track = CardsHooks().trackMission)
    track(CardMissionObjective::CharacterStreamCompleting);
}

void CardController::GenerateCourse() {
  const GameManager& game = runner_card::Game();
  const int preset = game.levelNo - 1;
  if (game.ftue_fixed_levels && preset >= 0 &&
      static_cast<std::size_t>(preset) < _customLevelsPresets.size() &&
      _customLevelsPresets[static_cast<std::size_t>(preset)]) {
    CustomSpawnCourse(_customLevelsPresets[static_cast<std::size_t>(preset)]);
    return;
  }
  CommonSpawnCourse();
}

void CardController::CommonSpawnCourse() {
  DestroyCurrentCourse();
  if (!course) {
    engine::Log::Warning("runner card: no course template is set, the level has no course");
    return;
  }
  engine::GameObject& spawned = course(world(), nullptr);
  currentCourse = engine::Ref<engine::GameObject>(spawned);
  if (CourseController* controller = SpawnedController(spawned))
    controller->LevelGeneration(courseLevel, RoundHalfToEven(courseValue));
}

void CardController::CustomSpawnCourse(const ObjectTemplate& preset) {
  DestroyCurrentCourse();
  engine::GameObject& spawned = preset(world(), nullptr);
  currentCourse = engine::Ref<engine::GameObject>(spawned);
  if (CourseController* controller = SpawnedController(spawned))
    controller->CustomLevelGeneration(courseLevel, RoundHalfToEven(courseValue));
}

void CardController::SpawnWholeCourse(const ObjectTemplate& wholeCourse) {
  DestroyCurrentCourse();
  if (wholeCourse) currentCourse = engine::Ref<engine::GameObject>(wholeCourse(world(), nullptr));
}

void CardController::LoadRecordingCourse(const ObjectTemplate& recordingCourse) {
  SpawnWholeCourse(recordingCourse);
}

void CardController::DestroyCurrentCourse() {
  if (engine::GameObject* current = currentCourse.get()) world().Destroy(*current);
  currentCourse.reset();
}

void CardController::SetEnvironmentOfLevel() {
  const CardLevelData* level = CurrentLevel();
  EnvironmentController* environment = EnvironmentController::instance.get();
  if (!level || !environment) return;
  const EnvironmentType shown = level->cardEnvironmentType;
  const bool changes = runner_card::Game().automaticEnvironmentChange && cardData;
  // Built ahead before it is first shown, so that all of the theme's decoration comes from what
  // was made for it and fits the room kept for it.
  if (changes) environment->PrepareThemes({shown});
  environment->environmentType = shown;
  environment->SpawnEnvironment();
  if (!changes) return;
  // The card can climb or fall through many levels in a run: the scenery of every other theme
  // its levels show is built while the level waits for the player, rather than in the frame the
  // card reaches it.
  std::vector<EnvironmentType> others;
  for (const CardLevelData& other : cardData->cardLevelData)
    if (other.cardEnvironmentType != shown &&
        std::find(others.begin(), others.end(), other.cardEnvironmentType) == others.end())
      others.push_back(other.cardEnvironmentType);
  environment->PrepareThemesOverFrames(std::move(others));
}

}  // namespace deckrunner
