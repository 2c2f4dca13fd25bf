#pragma once

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace deckrunner {

// Between runs the autoplayer claims every finished daily mission: it opens the missions panel
// when one waits, taps each claim button, then closes the panel. Nothing when no mission waits;
// an empty path while the panel is not ready for the next tap yet (one frame should pass).
std::optional<std::string> MetaScreenButton(const engine::World& world);

// The start-of-run card offer on screen before a run is claimed for its video, or left when the
// claim does not take within a few taps (`taps`, as below), so that the run can start. Nothing
// when no offer shows.
std::optional<std::string> StartCardButton(const engine::World& world, int& taps);

// Gems are spent on hand skins: the cheapest hand skin not owned that the purse can buy is bought
// in the skins menu, which is closed again afterwards. `taps` counts the taps spent at this
// level; after a few the menu is closed and nothing more is tried, so a purchase that cannot go
// through never keeps the run from starting. Nothing when there is nothing to do; an empty path
// while the menu is not ready for the next tap yet.
std::optional<std::string> GemSpendingButton(const engine::World& world, int& taps);

}  // namespace deckrunner
