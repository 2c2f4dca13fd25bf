#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// The game's effects made at start-up from a few oscillators and noise, so the game sounds
// complete without sound files. Mono 16-bit samples at the given rate; none for a name the game
// does not use.
std::vector<std::int16_t> SynthesiseEffect(std::string_view name, int sampleRate);

}  // namespace engine
