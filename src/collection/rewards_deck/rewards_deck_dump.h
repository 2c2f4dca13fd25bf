#pragma once

#include <nlohmann/json.hpp>

namespace deckrunner {

// `dump rewards`: whether the deck and its button show, the view (posters or cabinets), the
// poster wall's type and posters (lit or dark, by character), and each cabinet with its first
// level and the levels shown in its six places, the stack's height and scroll range.
nlohmann::json DescribeRewardsDeck();

}  // namespace deckrunner
