#pragma once

#include <optional>
#include <string_view>

namespace deckrunner {

// What passing a gate does to the runner card.
enum class GateType { Addition = 0, Subtraction, Multiplication, Division, Color, Upgrade };

// The look of a colour gate; the card's colour code is the gate colour + 1.
enum class GateColor { Silver = 0, Gold, Diamond };
inline constexpr int kGateColorCount = 3;

std::string_view GateColorName(GateColor color);
std::optional<GateColor> ParseGateColor(std::string_view name);

}  // namespace deckrunner
