#pragma once

#include <array>
#include <string_view>

namespace deckrunner {

// The six rarities of a card level, weakest first. Rarities are compared as these exact texts.
struct RRarity {
  static constexpr std::string_view common = "Common";
  static constexpr std::string_view unCommon = "Uncommon";
  static constexpr std::string_view rare = "Rare";
  static constexpr std::string_view epic = "Epic";
  static constexpr std::string_view legendary = "Legendary";
  static constexpr std::string_view heirloom = "Heirloom";

  static constexpr std::array<std::string_view, 6> all = {common, unCommon,  rare,
                                                          epic,   legendary, heirloom};

  // Position of a rarity in `all`, or -1 for any other text.
  static constexpr int Index(std::string_view rarity) {
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
      if (all[static_cast<std::size_t>(i)] == rarity) return i;
    return -1;
  }
};

}  // namespace deckrunner
