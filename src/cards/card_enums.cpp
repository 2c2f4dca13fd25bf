/*
 * Turns a theme's exact, case-sensitive name into its EnvironmentType, or into nothing when the
 * name is unknown.
 */
#include "cards/card_enums.h"

#include <array>

namespace deckrunner {
namespace {
// Must stay in EnvironmentType order, because the index becomes the value: "Sea" at index 3 gives
// Sea = 3.
constexpr std::array<std::string_view, kEnvironmentTypeCount> kEnvironmentNames = {
    "Buildings", "Clouds", "Forest", "Sea", "Lava", "Desert", "Bamboo", "Snow", "Clear"};
}  // namespace

std::optional<EnvironmentType> ParseEnvironmentType(std::string_view name) {
  for (std::size_t i = 0; i < kEnvironmentNames.size(); ++i)
    if (kEnvironmentNames[i] == name) return static_cast<EnvironmentType>(i);
  return std::nullopt;
}

}  // namespace deckrunner
