/*
 * Turns gate colours into names and back through one table, whose order has to match the GateColor
 * values because each value is used directly as an index.
 */
#include "runner/gates/gate_types.h"

#include <array>

namespace deckrunner {
namespace {

constexpr std::array<std::string_view, kGateColorCount> kColorNames = {"Silver", "Gold", "Diamond"};

}  // namespace

std::string_view GateColorName(GateColor color) {
  const auto index = static_cast<std::size_t>(color);
  // A value outside the enum, even a negative one, which wraps to a huge index, gives an empty
  // view.
  return index < kColorNames.size() ? kColorNames[index] : std::string_view{};
}

std::optional<GateColor> ParseGateColor(std::string_view name) {
  for (std::size_t i = 0; i < kColorNames.size(); ++i)
    if (kColorNames[i] == name) return static_cast<GateColor>(i);
  return std::nullopt;
}

}  // namespace deckrunner
