#pragma once

namespace engine {
class World;
}

namespace deckrunner {

// The parts that live for the whole run of the app beside the ads and analytics: the language
// manager, the inactivity interstitial timer and the no-connection popup.
void SpawnServiceScreens(engine::World& world);

// The runner scene's share: its authored labels follow the player's language.
void WireServiceScreensIntoRunnerScene(engine::World& world);

}  // namespace deckrunner
