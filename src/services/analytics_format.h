#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deckrunner {

// The number texts that analytics event names are built from. Event names are an external
// interface, so every rule here is exact.
namespace AnalyticsFormat {

// A whole number of seconds without leading zeros; empty when it rounds to 0 (or is not a
// number). The float counts with 7 significant digits and halves round away from zero, as the
// "##" number format of the event names does.
std::string FightDuration(float seconds);

// triggered / total as a whole percentage, halves to even, computed exactly; 0 when the level
// had no such gates.
int GatePercentage(int triggered, int total);

// The float as plain decimal digits (no exponent), in the fewest characters that read back as
// the same float ("1234.5", "10", "0.015", "999999995904" for 1e12); "NaN", "Infinity" and
// "-Infinity" for the values that are not numbers.
std::string DefaultDecimal(float value);

// The amount rounded to a whole number, halves to even, as decimal digits.
std::string WholeAmount(float amount);

// Ticks (100 ns) from 0001-01-01 00:00 to the local midnight of today.
std::int64_t TodayTicks();
// Ticks from 0001-01-01 00:00 to midnight of a calendar date.
std::int64_t DateTicks(int year, unsigned month, unsigned day);

// A stored tick count: decimal digits with an optional sign, blanks around them allowed.
// Anything else (empty text, letters, a fraction, a value beyond 64 bits) is not a count.
std::optional<std::int64_t> ParseTicks(std::string_view text);

}  // namespace AnalyticsFormat

}  // namespace deckrunner
