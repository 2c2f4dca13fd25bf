#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/storage/json_tree.h"

namespace {

using engine::JsonInputError;
using engine::JsonTree;
using engine::kMaxJsonDepth;
using nlohmann::json;

std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// Checks that the value at `v` reads as the library's document does, everything inside it too.
void ExpectSame(const JsonTree& tree, JsonTree::Index v, const json& expected,
                const std::string& where) {
  SCOPED_TRACE(where);
  switch (expected.type()) {
    case json::value_t::null:
      EXPECT_EQ(tree.kind(v), JsonTree::Kind::Null);
      break;
    case json::value_t::boolean:
      ASSERT_TRUE(tree.IsBool(v));
      EXPECT_EQ(tree.Bool(v), expected.get<bool>());
      break;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      ASSERT_TRUE(tree.IsInteger(v));
      EXPECT_EQ(tree.Integer(v), expected.get<std::int64_t>());
      EXPECT_EQ(tree.Number(v), expected.get<double>());
      break;
    case json::value_t::number_float:
      ASSERT_EQ(tree.kind(v), JsonTree::Kind::Float);
      EXPECT_EQ(tree.Number(v), expected.get<double>());
      break;
    case json::value_t::string:
      ASSERT_TRUE(tree.IsString(v));
      EXPECT_EQ(tree.Text(v), expected.get<std::string>());
      break;
    case json::value_t::array: {
      ASSERT_TRUE(tree.IsArray(v));
      ASSERT_EQ(tree.Size(v), expected.size());
      JsonTree::Index e = tree.FirstChild(v);
      for (std::size_t i = 0; i < expected.size(); ++i, e = tree.NextSibling(e))
        ExpectSame(tree, e, expected[i], where + "[" + std::to_string(i) + "]");
      break;
    }
    case json::value_t::object:
      ASSERT_TRUE(tree.IsObject(v));
      for (const auto& [key, member] : expected.items()) {
        auto found = tree.Find(v, key);
        ASSERT_TRUE(found) << key;
        EXPECT_EQ(tree.PathOf(*found), (where.empty() ? "" : where + ".") + key);
        ExpectSame(tree, *found, member, where + (where.empty() ? "" : ".") + key);
      }
      break;
    default:
      FAIL() << "unexpected value";
  }
}

// Whatever the text, the tree takes and refuses what the full parser does, says the same about a
// fault, and reads the same values: texts it reads itself and texts it leaves to the parser
// (escapes, a byte-order mark, numbers that round to zero) alike.
TEST(JsonTree, ReadsAndRefusesExactlyAsTheFullParser) {
  const std::string texts[] = {
      R"({"id": 3, "name": "Kid Goat", "price": 32.5, "on": true, "off": false, "none": null})",
      R"([0, -0, 1e2, -12, 9223372036854775807, 9223372036854775808, -9223372036854775808,
          -9223372036854775809, 18446744073709551615, 18446744073709551616, 1E-2, 0.5e+3])",
      R"({"a": {"b": [[], {}, [{"c": "d"}]]}, "": 1})",
      "{\"name\": \"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x90\"}",
      R"({"escaped": "line\nnext \"quoted\" \u00e9 \ud83d\udc10"})",
      "\xef\xbb\xbf{\"after a mark\": 1}",
      R"({"tiny": 1e-400, "big": 1e308})",
      "  \t\r\n 7 \n",
      "[" + Nested(kMaxJsonDepth - 1) + "]",
      // Faults, each refused with the parser's own message and place.
      R"({"a": 1,})",
      R"([1, 2,])",
      R"({"a" 1})",
      R"({'a': 1})",
      "[01]",
      "[-]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[+1]",
      "[tru]",
      "[nulls]",
      "[NaN]",
      "{\"x\": 1e400}",
      "\"tab\there\"",
      "\"\xc0\x80\"",
      "\"\xed\xa0\x80\"",
      "\"\xf4\x90\x80\x80\"",
      "\"\xe2\x82\"",
      R"("\ud83d alone")",
      R"("\x41")",
      "\"open",
      "",
      "{} {}",
      "[" + Nested(kMaxJsonDepth) + "]",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    JsonInputError expectedError;
    std::optional<json> expected = engine::ParseJsonInput(text, expectedError);
    JsonInputError error;
    std::optional<JsonTree> tree = JsonTree::Read(text, error);
    ASSERT_EQ(tree.has_value(), expected.has_value()) << error.Message();
    if (expected) {
      // A moved tree still reads its texts: they are not kept inside the tree's own object.
      JsonTree moved = std::move(*tree);
      ExpectSame(moved, JsonTree::kRoot, *expected, "");
    } else {
      EXPECT_EQ(error.Message(), expectedError.Message());
      EXPECT_EQ(error.byte, expectedError.byte);
    }
  }
}

TEST(JsonTree, AMemberWrittenTwiceReadsAsItsLastValueAndPlacesNameTheValue) {
  JsonInputError error;
  auto tree = JsonTree::Read(R"({"a": 1, "list": [5, {"b": true}], "a": 2})", error);
  ASSERT_TRUE(tree) << error.Message();
  auto a = tree->Find(JsonTree::kRoot, "a");
  ASSERT_TRUE(a);
  EXPECT_EQ(tree->Integer(*a), 2);
  EXPECT_FALSE(tree->Find(JsonTree::kRoot, "missing"));
  EXPECT_FALSE(tree->Find(*a, "a"));  // not an object
  auto list = *tree->Find(JsonTree::kRoot, "list");
  auto inner = tree->NextSibling(tree->FirstChild(list));
  EXPECT_EQ(tree->PathOf(*tree->Find(inner, "b")), "list[1].b");
  EXPECT_EQ(tree->PathOf(JsonTree::kRoot), "");
}

}  // namespace
