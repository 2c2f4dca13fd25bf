/*
 * Turns floats, counts and dates into exact text or whole numbers and reads stored tick counts
 * back. The functions share no state and no locale setting, so equal input gives equal text, apart
 * from TodayTicks, which reads the engine clock and hands its date to DateTicks. Values that are
 * not finite are dealt with first in each float formatter, because the digit helpers below them
 * expect a finite number.
 */
#include "services/analytics_format.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/clock.h"

namespace deckrunner::AnalyticsFormat {
namespace {

constexpr std::int64_t kTicksPerDay = 864'000'000'000;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;

std::string NotANumberWord(float value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// A double that holds a whole number, as digits; never "-0".
std::string WholeDigits(double whole) {
  if (whole == 0) return "0";
  // The largest double has 309 digits before the point, so 400 characters hold it with a sign and
  // the terminator.
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", whole);
  return text;
}

// n / d rounded to the nearest integer, halves to even, for n >= 0 and d > 0.
std::int64_t DivideHalfEven(std::int64_t n, std::int64_t d) {
  // With 1 gate of 8, 100 / 8 gives q = 12 and a rest of exactly half; 12 is even and stays. With
  // 3 of 8, 300 / 8 gives 37 and a half, which goes up to 38.
  std::int64_t q = n / d;
  std::int64_t twiceRest = 2 * (n % d);
  if (twiceRest > d || (twiceRest == d && q % 2 != 0)) ++q;
  return q;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string FightDuration(float seconds) {
  if (!std::isfinite(seconds)) return {};
  // The "##" format reads a float as 7 significant digits, then rounds halves away from zero.
  char digits[32];
  // Printing with six decimals in exponent form keeps 7 significant digits: 12345678 becomes
  // 1.234568e+07 and ends as "12345680". 2.5 gives "3", while 0.4 gives an empty text.
  std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(seconds));
  double whole = std::round(std::strtod(digits, nullptr));
  if (whole == 0) return {};
  return WholeDigits(whole);
}

int GatePercentage(int triggered, int total) {
  if (total <= 0) return 0;
  // Widening before the multiplication keeps large counts from overflowing an int. The sign is
  // taken off for DivideHalfEven, which needs n >= 0, and put back afterwards.
  std::int64_t scaled = static_cast<std::int64_t>(triggered) * 100;
  std::int64_t magnitude = DivideHalfEven(scaled < 0 ? -scaled : scaled, total);
  return static_cast<int>(scaled < 0 ? -magnitude : magnitude);
}

std::string DefaultDecimal(float value) {
  if (!std::isfinite(value)) return NotANumberWord(value);
  // Negative zero compares equal to 0 too, so it also gives "0".
  if (value == 0) return "0";
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (ec != std::errc()) return WholeDigits(std::nearbyint(static_cast<double>(value)));
  // to_chars writes no terminator, so the end pointer sets the length.
  return std::string(text, end);
}

std::string WholeAmount(float amount) {
  if (!std::isfinite(amount)) return NotANumberWord(amount);
  return WholeDigits(std::nearbyint(static_cast<double>(amount)));
}

std::int64_t DateTicks(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  // sys_days counts from 1970-01-01, so that date gives 719162 days here and earlier dates
  // subtract from it.
  return (static_cast<std::int64_t>(date.time_since_epoch().count()) + kDaysBeforeUnixEpoch) *
         kTicksPerDay;
}

std::int64_t TodayTicks() {
  // The game's clock, so that a replayed session counts the same days.
  const engine::LocalDateTime today = engine::Clock::Now();
  return DateTicks(today.year, static_cast<unsigned>(today.month),
                   static_cast<unsigned>(today.day));
}

std::optional<std::int64_t> ParseTicks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus, so the plus is removed by hand. The second test keeps
  // "+-5" from being read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int64_t ticks = 0;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, ticks);
  // Stopping early means something other than digits was left, as in "12.5", where reading ends at
  // the point.
  if (ec != std::errc() || end != last) return std::nullopt;
  return ticks;
}

}  // namespace deckrunner::AnalyticsFormat
