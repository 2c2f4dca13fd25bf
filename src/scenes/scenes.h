#pragma once

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace deckrunner {

struct CardCatalogue;

// Registers every scene of the game with the world. The card catalogue is read once at start-up
// and handed to the card manager the first scene creates.
void RegisterScenes(engine::World& world, std::shared_ptr<const CardCatalogue> catalogue);

// The scene the program opens at start-up.
const std::string& FirstSceneName();

}  // namespace deckrunner
