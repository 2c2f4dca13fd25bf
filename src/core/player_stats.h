#pragma once

#include "core/save_data.h"

namespace deckrunner {

class GameManager;

// Copies the player statistics and the saved settings from the save records into the game
// state, after a load. The sound and haptics switches and the gems go through their setters, so
// the button faces, the haptics switch and the gem listeners follow. An empty saved skin list
// first takes the game's list.
void LoadPlayerStats(SaveData& save, GameManager& game);

// The other way, at the start of every save; records the offline time first.
void SavePlayerStats(GameManager& game, SaveData& save);

}  // namespace deckrunner
