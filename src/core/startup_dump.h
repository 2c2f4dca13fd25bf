#pragma once

namespace deckrunner {

// Adds the part "startup" to the state dumps of scripts: how far the start-up has come (save
// loaded, remote settings decided, game ready), which panels of the remote settings step show,
// and a few settings that tell which values the game plays with.
void RegisterStartupDump();

}  // namespace deckrunner
