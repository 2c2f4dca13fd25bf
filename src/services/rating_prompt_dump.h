#pragma once

namespace deckrunner {

class StoreRatingController;

// The "rating" part of `dump` while a rating prompt lives: whether it shows and what decides it.
void RegisterRatingPromptDump(StoreRatingController& prompt);
void UnregisterRatingPromptDump(const StoreRatingController& prompt);

}  // namespace deckrunner
