#pragma once

namespace engine {
class World;
}

namespace deckrunner {

class AudioController;

// The sound effects object: the shared effect source and the twelve clips.
AudioController& SpawnAudioController(engine::World& world);

}  // namespace deckrunner
