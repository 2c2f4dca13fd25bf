/*
 * Feeds malformed and valid JSON texts to ParseJsonInput and checks the outcome. A refused text
 * must fill a JsonInputError with a reason, line and column, while an accepted one must give the
 * values the library would. Nested builds the bracket runs that probe the depth limit from both
 * sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/json_input.h"

namespace {

using engine::JsonInputError;
using engine::kMaxJsonDepth;
using engine::ParseJsonInput;

std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonInput, EveryFaultOfTheTextIsAnErrorWithItsPlace) {
  struct Case {
    std::string text;
    std::string reason;
    std::size_t line;
    std::size_t column;
  };
  // Columns count from 1 and point at where the parser gave up: for 1e400, which fills columns 20
  // to 24, that is 24, and for a text cut short it is one past the end.
  const Case cases[] = {
      {R"({"F_PLAYER_SPEED": 1e400})", "number overflow parsing '1e400'", 1, 24},
      {"{\n  \"a\": -1e999\n}", "number overflow parsing '-1e999'", 2, 13},
      {"{\n  \"cards\": [ ", "unexpected end of input", 2, 14},
      {"{\"name\": \"\xff\"}", "ill-formed UTF-8", 1, 11},
      {"", "unexpected end of input", 1, 1},
      {"{} {}", "expected end of input", 1, 4},
      {"[" + Nested(kMaxJsonDepth) + "]", "nested deeper than 128 levels", 1,
       static_cast<std::size_t>(kMaxJsonDepth) + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    JsonInputError error;
    EXPECT_FALSE(ParseJsonInput(c.text, error));
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    EXPECT_EQ(error.reason.find("json.exception"), std::string::npos) << error.reason;
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_EQ(error.Message(), "line " + std::to_string(c.line) + ", column " +
                                   std::to_string(c.column) + ": " + error.reason);
  }
}

TEST(JsonInput, SoundTextParsesAsTheLibraryReadsIt) {
  JsonInputError error;
  // The object is itself one level, so the list has one less and the text sits exactly at the
  // limit.
  auto doc = ParseJsonInput(
      R"({"speed": 1e308, "tiny": 1e-400, "list": )" + Nested(kMaxJsonDepth - 1) + "}", error);
  ASSERT_TRUE(doc) << error.Message();
  EXPECT_EQ((*doc)["speed"].get<double>(), 1e308);
  EXPECT_EQ((*doc)["tiny"].get<double>(), 0.0);
}

}  // namespace
