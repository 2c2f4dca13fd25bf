#pragma once

namespace deckrunner {

// The developer panel's controls for every console action, each pressing the action by its
// console line. Registering again replaces them (and resets what the panel shows).
void RegisterDeveloperPanelControls();

}  // namespace deckrunner
