#pragma once

namespace deckrunner {

// The developer console's actions for a script's `console ACTION [ARGUMENTS]` (and the developer
// panel): the simulated services (network, focus, pause, privacy region, review), the language,
// and every tool of KestrowConsoleAccess. Registering again replaces them.
void RegisterConsoleActions();

}  // namespace deckrunner
