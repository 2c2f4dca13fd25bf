#pragma once

namespace deckrunner {

// Lets the runner card's level completion reach the end zone of the current course (the keep
// animation on the album page, the page drawn again after a chest card, the album deck shown
// again) through the game's hooks. The end zone is rebuilt with every course, so each call goes
// to the one in place at that moment, or to none.
void WireLevelCompletionToEndZone();

}  // namespace deckrunner
