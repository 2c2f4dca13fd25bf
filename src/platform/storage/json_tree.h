#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/json_input.h"

namespace engine {

// A JSON document from outside the program, read once into one flat list of values, for content
// that is read and checked at start-up and then thrown away. A text without escapes points into
// the source, and a value's members follow it in the list, so reading allocates nothing per
// value. It accepts and refuses exactly what ParseJsonInput does, with the same messages.
class JsonTree {
 public:
  using Index = std::uint32_t;
  enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

  // Reads `text`; nothing, and `error` set, when the text is not sound JSON.
  static std::optional<JsonTree> Read(std::string text, JsonInputError& error);

  static constexpr Index kRoot = 0;

  Kind kind(Index v) const { return values_[v].kind; }
  bool IsObject(Index v) const { return kind(v) == Kind::Object; }
  bool IsArray(Index v) const { return kind(v) == Kind::Array; }
  bool IsString(Index v) const { return kind(v) == Kind::String; }
  bool IsBool(Index v) const { return kind(v) == Kind::Bool; }
  // A number written without fraction or exponent that fits 64 bits.
  bool IsInteger(Index v) const { return kind(v) == Kind::Integer || kind(v) == Kind::Unsigned; }
  bool IsNumber(Index v) const { return IsInteger(v) || kind(v) == Kind::Float; }

  std::string_view Text(Index v) const { return View(values_[v].scalar.text); }
  bool Bool(Index v) const { return values_[v].scalar.boolean; }
  // A whole number above the signed range wraps, as a cast of the unsigned value would.
  std::int64_t Integer(Index v) const;
  double Number(Index v) const;

  // Members of an object or elements of an array, in the order written.
  Index Size(Index v) const { return values_[v].count; }
  Index FirstChild(Index v) const { return v + 1; }
  Index NextSibling(Index v) const { return values_[v].end; }
  // A member's name.
  std::string_view Key(Index member) const { return View(values_[member].key); }
  // The member of an object named `key` (the last one written, if it is written twice).
  std::optional<Index> Find(Index object, std::string_view key) const;

  // Where a value lies, as keys and indices from the top ("cards[2].levels[0]"); empty for the
  // top level.
  std::string PathOf(Index v) const;

 private:
  // A place in the texts: the source, or for a document the full parser read, its texts copied.
  struct Span {
    Index at;
    Index length;
  };
  struct Value {
    Kind kind = Kind::Null;
    Index parent = 0;
    Index end = 0;    // one past this value and everything inside it
    Index count = 0;  // members or elements
    Span key{};       // the member's name inside an object
    union Scalar {
      bool boolean;
      std::int64_t integer;
      std::uint64_t whole;
      double real;
      Span text;
    } scalar{};
  };
  class Reader;
  class Copier;

  std::string_view View(Span span) const {
    return std::string_view(texts_).substr(span.at, span.length);
  }

  std::string texts_;
  std::vector<Value> values_;
};

}  // namespace engine
