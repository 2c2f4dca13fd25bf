#pragma once

namespace deckrunner {

// Registers `dump collection`: the card packs, the album (with the inspected card and the picked
// battle cards) and the rewards deck in one part, each `null` while it is not in the scene.
void RegisterCollectionDump();

}  // namespace deckrunner
