#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

// The runner scene's pack bar with its packs, and the rewards deck with its menu button.
void PlaceCardPacksAndRewardsDeck(engine::World& world);

}  // namespace deckrunner
