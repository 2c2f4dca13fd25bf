/*
 * Pins down the conversions behind the analytics values: seconds, percentages, money and dates.
 * Most tests run a local table through one function and stream the input into the failure message,
 * so a failing row can be told from its neighbours. The functions round halves differently, and
 * the tables hold the exact halves that show it.
 */
#include "services/analytics_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace deckrunner {
namespace {

using namespace AnalyticsFormat;

// The "##" number format: halves go away from zero, after the float is taken to 7 significant
// digits (so a float a hair below a half counts as the half).
TEST(AnalyticsFormat, FightDurationIsWholeSecondsAndEmptyAtZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {0.3f, ""},     {0.5f, "1"},   {0, ""},       {-0.4f, ""},       {0.49f, ""},
      {0.51f, "1"},   {1.5f, "2"},   {2.5f, "3"},   {12.6f, "13"},     {59.49f, "59"},
      {3600, "3600"}, {-3.2f, "-3"}, {-2.5f, "-3"}, {2.4999998f, "3"}, {2.499999f, "2"},
      {nan, ""},      {inf, ""},
  };
  // Text is empty when the rounded value is zero or the input is not finite. 2.4999998f reads
  // 2.500000 at seven digits and gives "3", while 2.499999f keeps its digits and gives "2".
  for (const Case& c : cases) EXPECT_EQ(FightDuration(c.seconds), c.text) << c.seconds;
}

// A total of zero or less gives 0 instead of dividing. 1/8 is 12.5 and goes to 12, 3/8 is 37.5 and
// goes to 38; results are not clamped, so 9/8 gives 112.
TEST(AnalyticsFormat, GatePercentageRoundsExactlyHalvesToEven) {
  struct Case {
    int triggered, total, percent;
  } cases[] = {
      {0, 0, 0},  {5, 0, 0},  {3, -2, 0},  {0, 7, 0},   {7, 7, 100}, {1, 8, 12}, {3, 8, 38},
      {1, 3, 33}, {2, 3, 67}, {1, 200, 0}, {3, 200, 2}, {9, 8, 112}, {1, 6, 17}, {-1, 8, -12},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GatePercentage(c.triggered, c.total), c.percent) << c.triggered << "/" << c.total;
}

TEST(AnalyticsFormat, DecimalTextsOfMoney) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // `whole` rounds halves to even: 62.5 gives 62 and 63.5 gives 64. 1e12f prints as 999999995904,
  // the nearest float written out without an exponent, and negative zero loses its sign.
  struct Case {
    float value;
    const char* shortest;
    const char* whole;
  } cases[] = {
      {0, "0", "0"},
      {-0.0f, "0", "0"},
      {10, "10", "10"},
      {1234.5f, "1234.5", "1234"},
      {0.1f, "0.1", "0"},
      {0.015f, "0.015", "0"},
      {32.4f, "32.4", "32"},
      {62.5f, "62.5", "62"},
      {63.5f, "63.5", "64"},
      {-2.5f, "-2.5", "-2"},
      {1e12f, "999999995904", "999999995904"},
      {nan, "NaN", "NaN"},
      {inf, "Infinity", "Infinity"},
      {-inf, "-Infinity", "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultDecimal(c.value), c.shortest) << c.value;
    EXPECT_EQ(WholeAmount(c.value), c.whole) << c.value;
  }
}

TEST(AnalyticsFormat, DatesAreTicksSinceTheFirstDayOfYearOne) {
  EXPECT_EQ(DateTicks(1, 1, 1), 0);
  EXPECT_EQ(DateTicks(1970, 1, 1), 621'355'968'000'000'000);
  // 2024 is a leap year, so 29 February lies between the two dates and they are two days apart.
  EXPECT_EQ(DateTicks(2024, 3, 1) - DateTicks(2024, 2, 28), 2 * 864'000'000'000);
  EXPECT_EQ(TodayTicks() % 864'000'000'000, 0);
  EXPECT_GT(TodayTicks(), DateTicks(2024, 1, 1));
}

// Blanks around the digits and a single sign are allowed, but the whole text must be used up. The
// twenty nines exceed the 64-bit range and give no value rather than a clamped one.
TEST(AnalyticsFormat, StoredTicksMustBeAWholeNumber) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> ticks;
  } cases[] = {
      {"638449344000000000", 638449344000000000},
      {"  638449344000000000\n", 638449344000000000},
      {"+12", 12},
      {"-12", -12},
      {"0", 0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"yesterday", std::nullopt},
      {"12.5", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"+-1", std::nullopt},
      {"+", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTicks(c.text), c.ticks) << '"' << c.text << '"';
}

}  // namespace
}  // namespace deckrunner
