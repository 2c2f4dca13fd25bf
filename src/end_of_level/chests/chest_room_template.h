#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class CofferManager;

// The chest room's own canvas ("Chest Room Canvas"), above the main canvas: the key display at
// the side of the course, and the room itself, hidden until it opens: the best prize at the top,
// nine coffers in a grid, the keys held, the keys-video and lose-it buttons, the continue button
// and the panel on which a won card is shown and claimed.
CofferManager& SpawnChestRoom(engine::World& world);

}  // namespace deckrunner
