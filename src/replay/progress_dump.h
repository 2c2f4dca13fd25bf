#pragma once

namespace deckrunner {

// Registers the `progress` dump part: what the player owns beyond the counters of `game`, read
// from the save in memory: `cardsOwned` (card levels taken into the album), `battlesEntered` and
// `battlesFinished`. The balance lab reads it after every level.
void RegisterProgressDump();

}  // namespace deckrunner
