#pragma once

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace deckrunner {

struct CardCatalogue;
struct RunnerContent;

// Registers every scene of the game with the world. The card catalogue and the runner content
// are read once at start-up; the catalogue is handed to the card manager the first scene creates,
// and the runner content's gates and collectables become the ones their templates build from.
void RegisterScenes(engine::World& world, std::shared_ptr<const CardCatalogue> catalogue,
                    std::shared_ptr<const RunnerContent> runner);

// The scene the program opens at start-up.
const std::string& FirstSceneName();

}  // namespace deckrunner
