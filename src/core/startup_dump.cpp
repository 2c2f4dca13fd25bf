/*
 * Captures the state of the start-up as JSON for the state dumps. Capture looks up the three
 * managers again each time it runs, so a dump taken early leaves out the keys of a manager that
 * does not exist yet, which differs from reporting them as false.
 */
#include "core/startup_dump.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "core/varfold.h"
#include "platform/script/state_dump.h"

namespace deckrunner {
namespace {

const char* OutcomeName(SaveManager::LoadOutcome outcome) {
  switch (outcome) {
    case SaveManager::LoadOutcome::NotLoaded:
      return "NotLoaded";
    case SaveManager::LoadOutcome::Loaded:
      return "Loaded";
    case SaveManager::LoadOutcome::FirstLaunch:
      return "FirstLaunch";
    case SaveManager::LoadOutcome::RestoredBackup:
      return "RestoredBackup";
    case SaveManager::LoadOutcome::UnreadableStartedAgain:
      return "UnreadableStartedAgain";
  }
  // Reached only for a value outside the enumerators; as the switch has no default, compilers can
  // warn when a new outcome lacks a case.
  return "NotLoaded";
}

// A missing panel counts as not shown, so the key is still written.
bool Shown(const engine::Ref<engine::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

nlohmann::json Capture() {
  nlohmann::json part = nlohmann::json::object();
  if (const SaveManager* save = SaveManager::instance.get()) {
    part["saveLoaded"] = save->hasLoaded;
    part["saveOutcome"] = OutcomeName(save->loadOutcome);
  }
  if (const Varfold* varfold = Varfold::instance.get()) {
    part["varfoldInitialized"] = varfold->hasInitialized;
    part["connectingPanel"] = Shown(varfold->connectingPanel);
    part["noConnectionPanel"] = Shown(varfold->noConnectionPanel);
  }
  if (const GameManager* game = GameManager::instance.get()) {
    part["gameReady"] = game->IsReady();
    part["totalLevelAttempts"] = game->totalLevelAttempts;
    part["ui_re_design"] = game->ui_re_design;
    part["int_level_start"] = game->int_level_start;
  }
  return part;
}

}  // namespace

void RegisterStartupDump() {
  engine::StateDump::Register("startup", &Capture);
}

}  // namespace deckrunner
