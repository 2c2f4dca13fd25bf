#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A date and time on the local calendar (proleptic Gregorian), to the second.
struct LocalDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // 1 on the first of January, up to 366 on the last day of a leap year.
  int DayOfYear() const;
  // Days since 1970-01-01: unlike the day of the year it only ever grows with the date.
  long long DayNumber() const;
  long long SecondsSinceEpoch() const;
  // Seconds left until the next midnight: 86400 at midnight itself, 1 at 23:59:59.
  int SecondsUntilMidnight() const;
  LocalDateTime PlusSeconds(long long seconds) const;
  // "YYYY-MM-DD HH:MM:SS".
  std::string ToString() const;

  static LocalDateTime FromSecondsSinceEpoch(long long seconds);
  // "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a "T" may stand for the space);
  // nothing for anything else, including dates that do not exist such as 2026-02-30.
  static std::optional<LocalDateTime> Parse(std::string_view text);

  bool operator==(const LocalDateTime&) const = default;
};

// The one local date and time the game reads. It is the device's clock until a script or a test
// sets it; a set clock then runs on with the time of the current world's frames (fixed frames
// headless), so a scripted session sees the same dates every time it is played.
class Clock {
 public:
  static LocalDateTime Now();
  // True while the clock is set rather than following the device.
  static bool IsSet();
  // From now on the clock reads `at`, and runs on from there with the frames.
  static void Set(const LocalDateTime& at);
  // Moves the clock by `seconds` (negative moves it back); a clock following the device is first
  // set to the device's time.
  static void Advance(long long seconds);
  // Back to the device's clock.
  static void UseDevice();

  // The argument of the script command `clock`: a date and time (see LocalDateTime::Parse),
  // "+N" or "-N" seconds with an optional unit (s, m, h, d), or "device". Returns the reason when
  // the text is none of these, and changes nothing then.
  static std::optional<std::string> CheckCommand(std::string_view text);
  static std::optional<std::string> ApplyCommand(std::string_view text);
};

}  // namespace engine
