#pragma once

namespace engine {
class World;
}

namespace deckrunner {

// The runner scene, in the redesigned and the old layout alike.
void BuildRunnerScene(engine::World& world);

}  // namespace deckrunner
