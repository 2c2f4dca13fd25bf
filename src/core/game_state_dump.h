#pragma once

namespace deckrunner {

// Makes `dump game` in scripts print the playing state, the money and the run counters.
void RegisterGameStateDump();

}  // namespace deckrunner
