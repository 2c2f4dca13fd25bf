#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cards/card_helpers.h"

namespace deckrunner {
namespace {

TEST(Rounding, EveryRangeOfTheShortNumberFormat) {
  struct Case {
    float value;
    const char* text;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0, "0"},
      {12.4f, "12"},
      {2.5f, "2"},  // an exact half goes to the even digit
      {3.5f, "4"},
      {999.6f, "1000"},  // rounds up without a suffix
      {-999.4f, "-999"},
      {-0.4f, "0"},  // no minus sign on a zero
      {1000, "1.0K"},
      {1500, "1.5K"},
      {1250, "1.2K"},       // 1.25 exactly: the even digit
      {999999, "1000.0K"},  // the suffix does not move up
      {1e6f, "1.0M"},
      {2500000, "2.5M"},
      {1e9f, "1.0B"},
      {7.25e11f, "725.0B"},
      {1e12f, "1.0T"},
      {3e15f, "3000.0T"},
      {-1000, "-1.0K"},
      {-2500, "-2.5K"},
      {-3000000, "-3.0M"},
      {-4e9f, "-4.0B"},
      {-1e12f, "-1.0T"},
      {-0.04f * 1000, "-40"},
      {nan, ""},
      {inf, ""},
      {-inf, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(VariablesExtensions::Rounding(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace deckrunner
