#pragma once

#include <nlohmann/json.hpp>

namespace deckrunner {

// The runway's fields of `dump eol`: the multiplier of the landing (null before it), the best
// end-of-level score, the card chests (the saved opened flags and each chest on the runway) and
// the walls, broken or standing.
nlohmann::json DescribeRunway();

}  // namespace deckrunner
