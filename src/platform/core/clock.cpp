/*
 * Tells the local date and time, either from the device or from a set clock that runs on with the
 * frame time of the current world. One process-wide state, used without a lock, decides which:
 * Set, Advance and UseDevice change it, Now reads it, and ApplyCommand turns a text into one of
 * those changes. Calendar arithmetic goes through a count of days since 1970-01-01, which carries
 * over month and year ends by itself.
 */
#include "platform/core/clock.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/core/world.h"

namespace engine {
namespace {

constexpr long long kSecondsPerDay = 86400;

// Days from 1970-01-01 to a civil date, and back (Howard Hinnant's algorithms).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years run from March here, so that a leap day comes last: 2024-02-29 becomes day 365, counted
  // from 0, of year 2023.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: year -1
  // falls in era -1 with yoe 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The month term gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing, or the last day of a leap year would spill into the
  // next: doe 1460 gives 1459 / 365 = 3, and doy is then 365.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year that DaysFromCivil took them out of.
  year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month must be 1 to 12, as it indexes the table; Parse checks that first.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

LocalDateTime DeviceNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, and its seconds may reach 60 on a leap second,
  // which LocalDateTime does not hold.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

// The set clock: the time it was set to, and the frame time of the world it was set in.
struct SetClock {
  bool set = false;
  long long at = 0;
  // Only compared with the current world once Set has returned, never read through.
  const World* world = nullptr;
  double worldTimeAtSet = 0;
};

SetClock& State() {
  static SetClock state;
  return state;
}

double WorldSeconds(const World* world) {
  // Without a world the time is 0, so a set clock stands still.
  return world ? world->time().unscaledTime : 0;
}

// Seconds the set clock has run since it was set. In another world than the one it was set in
// (a new game in the same process) it starts over from the time it was set to.
long long RunSeconds(SetClock& s) {
  const World* world = World::CurrentOrNull();
  // Reading the clock can therefore change the state: the first read in another world takes a new
  // starting point.
  if (world != s.world) {
    s.world = world;
    s.worldTimeAtSet = WorldSeconds(world);
  }
  const double elapsed = WorldSeconds(world) - s.worldTimeAtSet;
  // Whole seconds only: 59.9 elapsed counts as 59.
  return elapsed > 0 ? static_cast<long long>(elapsed) : 0;
}

bool TakeNumber(std::string_view& text, std::size_t digits, int& out) {
  if (text.size() < digits) return false;
  const char* end = text.data() + digits;
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Exactly `digits` digits must be there: "7-" fails on ptr, and "-5", which from_chars accepts,
  // on the sign. On failure the text is left as it was, though out may have been written.
  if (ec != std::errc() || ptr != end || text[0] == '-' || text[0] == '+') return false;
  text.remove_prefix(digits);
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text[0] != c) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<long long> ParseOffset(std::string_view text) {
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const bool back = text[0] == '-';
  text.remove_prefix(1);
  // A digit must follow the sign, or from_chars would accept a second minus, as in "+-5".
  if (text[0] < '0' || text[0] > '9') return std::nullopt;
  long long unit = 1;
  switch (text.back()) {
    case 's':
      text.remove_suffix(1);
      break;
    case 'm':
      unit = 60;
      text.remove_suffix(1);
      break;
    case 'h':
      unit = 3600;
      text.remove_suffix(1);
      break;
    case 'd':
      unit = kSecondsPerDay;
      text.remove_suffix(1);
      break;
    default:
      break;
  }
  // The limit is divided by the unit before comparing, so the product below cannot overflow: with
  // "d" it is 366000. For "-2h" the amount is 2 and the result -7200.
  long long amount = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // At most a thousand years either way, so that the date stays a plain calendar date.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() ||
      amount > 1000LL * 366 * kSecondsPerDay / unit)
    return std::nullopt;
  return back ? -amount * unit : amount * unit;
}

constexpr const char* kUsage =
    "expected YYYY-MM-DD [HH:MM[:SS]], +N or -N with an optional unit s, m, h or d, or device";

}  // namespace

int LocalDateTime::DayOfYear() const {
  return static_cast<int>(
             DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
             DaysFromCivil(year, 1, 1)) +
         1;
}

long long LocalDateTime::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

long long LocalDateTime::SecondsSinceEpoch() const {
  // Counts calendar seconds with no time zone, each day being 86400 long.
  return DayNumber() * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
}

int LocalDateTime::SecondsUntilMidnight() const {
  return static_cast<int>(kSecondsPerDay - (hour * 3600LL + minute * 60LL + second));
}

LocalDateTime LocalDateTime::PlusSeconds(long long seconds) const {
  return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds);
}

std::string LocalDateTime::ToString() const {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return text;
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(long long seconds) {
  long long days = seconds / kSecondsPerDay;
  long long rest = seconds % kSecondsPerDay;
  // The remainder of a negative count is negative, so a day is borrowed: -1 becomes day -1 with
  // rest 86399, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  LocalDateTime out;
  CivilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest % 3600 / 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
  LocalDateTime out;
  if (!TakeNumber(text, 4, out.year) || !TakeChar(text, '-') || !TakeNumber(text, 2, out.month) ||
      !TakeChar(text, '-') || !TakeNumber(text, 2, out.day))
    return std::nullopt;
  if (out.month < 1 || out.month > 12 || out.day < 1 || out.day > DaysInMonth(out.year, out.month))
    return std::nullopt;
  // A date alone means midnight, from the default members.
  if (text.empty()) return out;
  if (!TakeChar(text, ' ') && !TakeChar(text, 'T')) return std::nullopt;
  if (!TakeNumber(text, 2, out.hour) || !TakeChar(text, ':') || !TakeNumber(text, 2, out.minute))
    return std::nullopt;
  // Seconds may be left out, but a second colon must be followed by two digits.
  if (!text.empty() && (!TakeChar(text, ':') || !TakeNumber(text, 2, out.second)))
    return std::nullopt;
  if (!text.empty() || out.hour > 23 || out.minute > 59 || out.second > 59) return std::nullopt;
  return out;
}

LocalDateTime Clock::Now() {
  SetClock& s = State();
  if (!s.set) return DeviceNow();
  return LocalDateTime::FromSecondsSinceEpoch(s.at + RunSeconds(s));
}

bool Clock::IsSet() {
  return State().set;
}

void Clock::Set(const LocalDateTime& at) {
  SetClock& s = State();
  s.set = true;
  s.at = at.SecondsSinceEpoch();
  s.world = World::CurrentOrNull();
  s.worldTimeAtSet = WorldSeconds(s.world);
}

void Clock::Advance(long long seconds) {
  // Now folds the seconds already run into the new start, since Set begins counting from zero
  // again.
  Set(Now().PlusSeconds(seconds));
}

void Clock::UseDevice() {
  State() = SetClock{};
}

std::optional<std::string> Clock::CheckCommand(std::string_view text) {
  // Tries the same forms as ApplyCommand, so both accept the same texts.
  if (text == "device" || LocalDateTime::Parse(text) || ParseOffset(text)) return std::nullopt;
  return std::string(kUsage);
}

std::optional<std::string> Clock::ApplyCommand(std::string_view text) {
  if (text == "device") {
    UseDevice();
  } else if (auto at = LocalDateTime::Parse(text)) {
    Set(*at);
  } else if (auto offset = ParseOffset(text)) {
    Advance(*offset);
  } else {
    return std::string(kUsage);
  }
  return std::nullopt;
}

}  // namespace engine
