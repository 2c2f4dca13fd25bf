/*
 * Checks the text form of floats, ints and bools in XML. Formatting a float must give the expected
 * layout and read back to the same value, while the parsers return an empty optional for text they
 * do not accept.
 */
#include "core/xml_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace deckrunner {
namespace {

TEST(XmlValues, FloatsUseTheRoundTripLayout) {
  struct Case {
    float value;
    const char* text;
  };
  // The digits are the shortest that read back. Floats near 123456792 are 8 apart, so 123456790
  // still parses to that value.
  const Case cases[] = {
      {-1.0f, "-1"},
      {0.015f, "0.015"},
      {1.3f, "1.3"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {100.0f, "100"},
      {25.5f, "25.5"},
      {1234567.0f, "1234567"},
      {10000000.0f, "1E+07"},
      {16777216.0f, "16777216"},
      {123456792.0f, "123456790"},
      {1e12f, "1E+12"},
      {1.5e15f, "1.5E+15"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {0.1f, "0.1"},
      {3.4028235e38f, "3.4028235E+38"},
      {std::numeric_limits<float>::infinity(), "INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatXmlFloat(c.value), c.text) << c.text;
    auto back = ParseXmlFloat(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.value) << c.text;
    // Zero and minus zero compare equal, so only the sign bit shows that "-0" kept its sign.
    EXPECT_EQ(std::signbit(*back), std::signbit(c.value)) << c.text;
  }
  // NaN is unequal even to itself, so it cannot go through the table's comparison.
  EXPECT_EQ(FormatXmlFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_TRUE(std::isnan(*ParseXmlFloat("NaN")));
}

TEST(XmlValues, EveryFloatTextReadsBackExactly) {
  for (float v : {0.3f, 1.0f / 3.0f, 2.7182817f, 123.456f, 9.999999e-5f, 1e-30f, 7e30f}) {
    auto back = ParseXmlFloat(FormatXmlFloat(v));
    ASSERT_TRUE(back) << FormatXmlFloat(v);
    EXPECT_EQ(*back, v) << FormatXmlFloat(v);
  }
}

TEST(XmlValues, ReadingAcceptsWhatTheSerializerAcceptsAndNothingElse) {
  EXPECT_EQ(ParseXmlFloat("  1.5e3\n"), 1500.0f);
  EXPECT_EQ(ParseXmlFloat("+2"), 2.0f);
  EXPECT_EQ(ParseXmlFloat(".5"), 0.5f);
  // Too small a number becomes zero, whereas one too large, such as 1e60, is refused.
  EXPECT_EQ(ParseXmlFloat("1e-60"), 0.0f);
  for (const char* bad : {"", " ", "abc", "1,5", "1.5f", "0x10", "1e", "--1", "1e60", "inf", "nan"})
    EXPECT_FALSE(ParseXmlFloat(bad)) << bad;

  EXPECT_EQ(ParseXmlInt(" 42 "), 42);
  EXPECT_EQ(ParseXmlInt("+7"), 7);
  // The lowest int must parse, while 2147483648, one above the highest, must not.
  EXPECT_EQ(ParseXmlInt("-2147483648"), std::numeric_limits<int>::min());
  for (const char* bad : {"", "1.0", "2147483648", "++1", "1 2", "x"})
    EXPECT_FALSE(ParseXmlInt(bad)) << bad;

  EXPECT_EQ(ParseXmlBool("true"), true);
  EXPECT_EQ(ParseXmlBool(" 0 "), false);
  EXPECT_EQ(ParseXmlBool("1"), true);
  for (const char* bad : {"", "True", "yes", "2"}) EXPECT_FALSE(ParseXmlBool(bad)) << bad;
}

}  // namespace
}  // namespace deckrunner
