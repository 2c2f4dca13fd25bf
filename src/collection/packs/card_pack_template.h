#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class CardPackManager;

// The packs of the runner scene: the pack bar's canvas ("Card Pack Manager Canvas", under the
// main canvas so that the counters and the level's panels stay on top) with the dimmed
// background, the bar, the pack-completed and second-pack offers; the two end-of-level packs
// ("Card Pack Free", "Card Pack Rv"), hidden until opened, each on its own canvas above the
// others; and the template of the special packs the shop opens.
CardPackManager& SpawnCardPacks(engine::World& world);

}  // namespace deckrunner
