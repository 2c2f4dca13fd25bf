#pragma once

#include <memory>

namespace engine {
class World;
}

namespace deckrunner {

struct CardCatalogue;

// The scene the game starts in: the managers that live for the whole run, the remote settings
// step with its panels, and the loading screen that opens the runner scene.
void BuildLoadingScene(engine::World& world, std::shared_ptr<const CardCatalogue> catalogue);

}  // namespace deckrunner
