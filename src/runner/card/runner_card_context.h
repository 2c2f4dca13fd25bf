#pragma once

namespace deckrunner {

class GameManager;

namespace runner_card {

// The game state, or a stand-in with the initial values while there is none (the card on its own
// in a test world).
GameManager& Game();
// The remote settings are final.
bool VarfoldReady();
// The save file has been read.
bool SaveLoaded();

}  // namespace runner_card
}  // namespace deckrunner
