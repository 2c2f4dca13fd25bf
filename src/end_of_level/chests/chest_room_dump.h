#pragma once

#include <nlohmann/json.hpp>

namespace deckrunner {

// The chest room's fields of `dump eol`: whether it is open, the keys held, the rooms opened so
// far, the best prize and what each coffer opened in this room paid.
nlohmann::json DescribeChestRoom();

}  // namespace deckrunner
