#pragma once

#include "cards/card_data.h"

namespace deckrunner {

// Makes the looks of every level of `card` now. A level's look is otherwise made the first time
// the level shows, which for the runner card is in the middle of a run: the frame the card
// evolves, or the one that draws the album page of its end. Looks already made are kept as they
// are.
void BuildLevelLooks(const CardData& card);

}  // namespace deckrunner
