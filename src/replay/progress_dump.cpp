/*
 * Adds a part to the state dump whose callback reads the save and game singletons when it is
 * called, not when it is registered.
 */
#include "replay/progress_dump.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/script/state_dump.h"

namespace deckrunner {

void RegisterProgressDump() {
  engine::StateDump::Register("progress", [] {
    nlohmann::json part = nlohmann::json::object();
    // Without its singleton a key is left out, not written as 0.
    if (const SaveManager* saves = SaveManager::instance.get()) {
      part["cardsOwned"] = saves->activeSave.cardsOwnedAmount;
      part["battlesEntered"] = saves->activeSave.battleCount;
    }
    if (const GameManager* game = GameManager::instance.get())
      part["battlesFinished"] = game->battlesLevelNo;
    return part;
  });
}

}  // namespace deckrunner
