#pragma once

#include "core/game_manager.h"
#include "core/save_data.h"

namespace deckrunner::card_context {

// The game state, or its initial values while there is none (tools and tests without a game).
const GameManager& Game();
// The save records in memory, or nullptr when there is no save manager.
SaveData* ActiveSave();
// Writes the save when there is a save manager.
void WriteSave();
// Writes the save and, once the file holds it, reads it back.
void WriteAndReloadSave();

}  // namespace deckrunner::card_context
