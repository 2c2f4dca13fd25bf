#pragma once

namespace deckrunner {

// The "locale" part of `dump`: the language in use and every translated label on show.
void RegisterLocalizationDump();
void UnregisterLocalizationDump();

}  // namespace deckrunner
