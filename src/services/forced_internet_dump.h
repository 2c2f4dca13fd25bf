#pragma once

namespace deckrunner {

// The "internet" part of `dump`: the connection, the popup and its counters.
void RegisterForceInternetDump();
void UnregisterForceInternetDump();

}  // namespace deckrunner
