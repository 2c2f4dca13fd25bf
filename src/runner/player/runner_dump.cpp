/*
 * Builds a JSON snapshot of the run and registers it with the state dump under one part name.
 * CaptureRunner looks the controllers up anew on each call, so it can run while some are absent;
 * their keys are then left out, except for the course list. PlayerController registers it on Awake
 * and removes it on destruction.
 */
#include "runner/player/runner_dump.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/script/state_dump.h"
#include "runner/card/card_controller.h"
#include "runner/course/course_controller.h"
#include "runner/player/player_controller.h"

namespace deckrunner {
namespace {

constexpr const char* kPartName = "runner";

}  // namespace

nlohmann::json CaptureRunner() {
  nlohmann::json part = nlohmann::json::object();
  const GameManager* game = GameManager::instance.get();
  const CardController* card = CardController::instance.get();
  const PlayerController* player = PlayerController::instance.get();
  const CourseController* course = CourseController::instance.get();
  if (card) {
    part["cardValue"] = card->cardValue;
    part["cardLevel"] = card->cardLevel;
    part["maximumCardLevel"] = card->maximumCardLevel;
    part["cardPower"] = card->cardPower;
    part["cardColor"] = card->cardColor;
    part["courseLevel"] = card->courseLevel;
    part["courseValue"] = card->courseValue;
  }
  if (game) {
    part["progression"] = game->linear_progression ? "linear" : "classic";
    part["runStarted"] = game->HasStarted();
  }
  if (player) {
    part["curved"] = player->IsCurved();
    part["speed"] = player->speed;
    part["lateral"] = player->LateralPosition();
    // With a course and a card trigger, the offset measured by the course replaces the player's
    // own lateral value written just above; otherwise that value stands and there is no distance.
    if (course && player->cardTrigger) {
      const engine::Vec3 at = player->cardTrigger->transform().position();
      part["distance"] = course->DistanceAlong(at);
      part["lateral"] = course->LateralOffset(at);
    }
  }
  // An empty array stands in when there is no course, so readers find this key every time.
  part["course"] = course ? course->DescribeItems() : nlohmann::json::array();
  return part;
}

void RegisterRunnerDump() {
  engine::StateDump::Register(kPartName, &CaptureRunner);
}

void UnregisterRunnerDump() {
  engine::StateDump::Unregister(kPartName);
}

}  // namespace deckrunner
