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

}  // namespace deckrunner
