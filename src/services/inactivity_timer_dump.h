#pragma once

namespace deckrunner {

// The "inactivity" part of `dump`: the timers, the countdown and the time freeze.
void RegisterInactivityTimerDump();
void UnregisterInactivityTimerDump();

}  // namespace deckrunner
