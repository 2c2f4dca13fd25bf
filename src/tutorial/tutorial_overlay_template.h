#pragma once

namespace engine {
class World;
}

namespace deckrunner {

class TutorialManager;

// The overlay of gesture hints and messages on a canvas above the runner scene's screens; it
// fills the game's gesture-hint hook while it lives.
TutorialManager& SpawnTutorialOverlay(engine::World& world);

}  // namespace deckrunner
