#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace deckrunner {

// Who owns a battle hand or a battle card.
enum class PlayerType : std::int32_t { User = 0, NPC = 1 };

// Scenery theme of a course; every card level names the theme its courses are run in.
enum class EnvironmentType : std::int32_t {
  Buildings = 0,
  Clouds = 1,
  Forest = 2,
  Sea = 3,
  Lava = 4,
  Desert = 5,
  Bamboo = 6,
  Snow = 7,
  Clear = 8,
};
constexpr int kEnvironmentTypeCount = 9;

// Which cosmetic a skin control handles.
enum class SkinType : std::int32_t { Hand = 0, CardBack = 1 };

// Phase of the end-of-level fight.
enum class FightingState : std::int32_t { Start = 0, Fighting = 1, End = 2 };

// The filter a new-card draw applies.
enum class PackCardType : std::int32_t {
  Any = 0,                // the first level not owned
  LessThanLegendary = 1,  // neither Legendary nor Heirloom, and at most the draw's maximum level
  Legendary = 2,
  Heirloom = 3,
};

// The kind of product a shop button sells.
enum class ShopProductType : std::int32_t { PackOpening = 1 };

std::optional<EnvironmentType> ParseEnvironmentType(std::string_view name);

}  // namespace deckrunner
