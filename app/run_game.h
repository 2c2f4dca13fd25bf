#pragma once

#include "options.h"

namespace deckrunner {

// Prepares everything a game run needs (script, random seed, data folder, preferences, local
// services, scenes) and runs the chosen backend. Returns the exit code.
int RunGame(const AppOptions& options);

}  // namespace deckrunner
