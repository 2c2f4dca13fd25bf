#pragma once

namespace engine {
class World;
}

namespace deckrunner {

// The scene the game starts in: the managers that live for the whole run, the remote settings
// step with its panels, and the loading screen that opens the runner scene.
void BuildLoadingScene(engine::World& world);

}  // namespace deckrunner
