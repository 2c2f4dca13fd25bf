#pragma once

namespace engine {
class World;
}

namespace deckrunner {

// The collection album of the runner scene with its card inspector and battle card picker, its
// cameras handed to the scene's camera switchboard.
void PlaceAlbum(engine::World& world);

}  // namespace deckrunner
