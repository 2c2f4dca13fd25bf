/*
 * Checks calendar arithmetic, the parsing of dates and clock commands, and the clock that games
 * read. Dates are tested as plain values, while the Clock tests change one setting shared by the
 * whole process. ApplyCommand and CheckCommand return something that tests true when they refuse,
 * so EXPECT_FALSE on them means success.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/script/script.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  // Going back to the device clock here keeps a set time from leaking into the next test, even
  // when an ASSERT leaves the body early.
  void TearDown() override { Clock::UseDevice(); }
};

TEST_F(ClockTest, CalendarArithmeticAcrossMonthsYearsAndLeapDays) {
  // March 1 is day 31 + 29 + 1 = 61 in 2028 but day 60 in 2100, which is no leap year. Midnight
  // itself has the full 86400 seconds ahead, not 0, and a missing time reads as midnight.
  struct Case {
    const char* text;
    int dayOfYear;
    int untilMidnight;
  } cases[] = {
      {"2026-01-01 00:00:00", 1, 86400},   {"2026-12-31 23:59:30", 365, 30},
      {"2028-12-31 12:00:00", 366, 43200}, {"2028-03-01 23:59:59", 61, 1},
      {"2100-03-01", 60, 86400},           {"2000-02-29 06:00", 60, 64800},
  };
  for (const Case& c : cases) {
    auto at = LocalDateTime::Parse(c.text);
    ASSERT_TRUE(at) << c.text;
    EXPECT_EQ(at->DayOfYear(), c.dayOfYear) << c.text;
    EXPECT_EQ(at->SecondsUntilMidnight(), c.untilMidnight) << c.text;
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(at->SecondsSinceEpoch()), *at) << c.text;
  }
  auto eve = *LocalDateTime::Parse("2026-12-31 23:59:30");
  EXPECT_EQ(eve.PlusSeconds(31).ToString(), "2027-01-01 00:00:01");
  EXPECT_EQ(eve.PlusSeconds(31).DayNumber(), eve.DayNumber() + 1);
  // One hour before the epoch the second count is negative, so this crosses zero.
  EXPECT_EQ(LocalDateTime::Parse("1969-12-31 23:00")->PlusSeconds(3600).ToString(),
            "1970-01-01 00:00:00");
}

TEST_F(ClockTest, OnlyRealDatesAndTimesParse) {
  for (const char* bad :
       {"", "2026-02-29", "2026-13-01", "2026-00-10", "2026-01-01 24:00", "2026-01-01 10:60",
        "2026-1-01", "2026-01-01 10:00:00 x", "+", "+1y", "+-5", "-99999999999999d", "yesterday"}) {
    EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
    EXPECT_TRUE(Clock::CheckCommand(bad)) << bad;
  }
  // These include offsets and "device", which are commands but not dates, so only the command
  // check applies.
  for (const char* good : {"2028-02-29", "2026-06-01T08:30", "+90", "-1d", "+2h", "device"})
    EXPECT_FALSE(Clock::CheckCommand(good)) << good;
}

TEST_F(ClockTest, ASetClockRunsWithTheFramesAndMovesByCommand) {
  World world;
  ASSERT_FALSE(Clock::ApplyCommand("2026-12-31 23:59:30"));
  EXPECT_TRUE(Clock::IsSet());
  // 600 frames of 1/60 second move the set clock by ten seconds.
  for (int i = 0; i < 60 * 10; ++i) world.Step(1.0f / 60.0f);
  EXPECT_EQ(Clock::Now().ToString(), "2026-12-31 23:59:40");
  ASSERT_FALSE(Clock::ApplyCommand("+1d"));
  EXPECT_EQ(Clock::Now().ToString(), "2027-01-01 23:59:40");
  ASSERT_FALSE(Clock::ApplyCommand("-2h"));
  EXPECT_EQ(Clock::Now().ToString(), "2027-01-01 21:59:40");
  EXPECT_TRUE(Clock::ApplyCommand("later"));
  EXPECT_EQ(Clock::Now().ToString(), "2027-01-01 21:59:40") << "a refused setting changes nothing";
  ASSERT_FALSE(Clock::ApplyCommand("device"));
  EXPECT_FALSE(Clock::IsSet());
}

TEST_F(ClockTest, ScriptsCheckTheClockSettingBeforeRunning) {
  std::string error;
  auto script = ParseScript("clock 2027-01-01 00:00:05\nclock +1d\n", "s.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->commands[0].kind, ScriptCommandKind::Clock);
  EXPECT_EQ(script->commands[0].text, "2027-01-01 00:00:05");
  EXPECT_FALSE(ParseScript("clock 2027-02-30\n", "s.txt", error));
  // A bad date is refused while parsing, with file and line, before any command runs.
  EXPECT_NE(error.find("s.txt:1: clock:"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
