/*
 * Registers a callback that builds a new snapshot of the run's progress whenever it is called;
 * nothing is cached here.
 */
#include "core/game_state_dump.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "platform/script/state_dump.h"

namespace deckrunner {
namespace {

nlohmann::json Capture() {
  nlohmann::json part = nlohmann::json::object();
  const GameManager* game = GameManager::instance.get();
  // The manager is looked up at call time, so registration may come before it exists. Until then
  // the part is an empty object rather than null.
  if (!game) return part;
  part["playingState"] = PlayingStateName(game->playingState);
  part["currency"] = game->Currency();
  part["gems"] = game->Gems();
  part["levelNo"] = game->levelNo;
  part["battlesLevelNo"] = game->battlesLevelNo;
  part["totalLevelAttempts"] = game->totalLevelAttempts;
  part["keysOwned"] = game->keysOwned;
  part["packsOpened"] = game->packsOpened;
  part["sessionNo"] = game->sessionNo;
  part["winningsAmount"] = game->winningsAmount;
  part["rewardSellMultiplier"] = game->rewardSellMultiplier;
  return part;
}

}  // namespace

void RegisterGameStateDump() {
  engine::StateDump::Register("game", &Capture);
}

}  // namespace deckrunner
