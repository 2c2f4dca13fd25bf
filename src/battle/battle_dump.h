#pragma once

namespace deckrunner {

// Registers the `battle` part of the state dump: the battle in progress (when the battle scene
// is up), the battles won and lost in this run, the battles finished and the tournament. It
// reads the battle and the tournament through their instances, so it never outlives them.
void RegisterBattleDump();

}  // namespace deckrunner
