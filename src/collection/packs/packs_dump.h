#pragma once

#include <nlohmann/json.hpp>

namespace deckrunner {

// `dump packs`: the pack bar (stored and new percentage, the bar's value and label, whether it
// is filling, which of its panels show), the packs opened so far, and the pack on screen with
// each of its cards (slot, draw, identity, price, answered).
nlohmann::json DescribePacks();

}  // namespace deckrunner
