#pragma once

#include <string>

namespace engine {
class World;
}

namespace deckrunner {

// Registers every scene of the game with the world.
void RegisterScenes(engine::World& world);

// The scene the program opens at start-up.
const std::string& FirstSceneName();

}  // namespace deckrunner
