#include "platform/storage/json_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

// Reads plain, sound JSON straight into the list. It gives up (returns false) at anything it
// does not take, sound or not: an escape in a text, a number it cannot convert exactly, a fault;
// the full parser then reads the text and either refuses it with its message or hands it over.
class JsonTree::Reader {
 public:
  Reader(std::string_view text, std::vector<Value>& values)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), values_(values) {}

  bool Document() {
    SkipSpace();
    if (!ReadValue(kRoot, {}, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool ReadValue(Index parent, Span key, int depth) {
    if (p_ == end_) return false;
    const auto index = static_cast<Index>(values_.size());
    values_.emplace_back();
    values_[index].parent = parent;
    values_[index].key = key;
    bool read = false;
    switch (*p_) {
      case '{':
        read = depth < kMaxJsonDepth && ReadObject(index, depth + 1);
        break;
      case '[':
        read = depth < kMaxJsonDepth && ReadArray(index, depth + 1);
        break;
      case '"':
        values_[index].kind = Kind::String;
        read = ReadString(values_[index].scalar.text);
        break;
      case 't':
        read = ReadWord("true");
        values_[index].kind = Kind::Bool;
        values_[index].scalar.boolean = true;
        break;
      case 'f':
        read = ReadWord("false");
        values_[index].kind = Kind::Bool;
        values_[index].scalar.boolean = false;
        break;
      case 'n':
        read = ReadWord("null");
        break;
      default:
        read = ReadNumber(index);
    }
    values_[index].end = static_cast<Index>(values_.size());
    return read;
  }

  bool ReadObject(Index index, int depth) {
    ++p_;
    SkipSpace();
    values_[index].kind = Kind::Object;
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    Index count = 0;
    for (;;) {
      Span key{};
      if (p_ == end_ || *p_ != '"' || !ReadString(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      if (!ReadValue(index, key, depth)) return false;
      ++count;
      SkipSpace();
      if (p_ == end_) return false;
      const char c = *p_++;
      if (c == '}') break;
      if (c != ',') return false;
      SkipSpace();
    }
    values_[index].count = count;
    return true;
  }

  bool ReadArray(Index index, int depth) {
    ++p_;
    SkipSpace();
    values_[index].kind = Kind::Array;
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    Index count = 0;
    for (;;) {
      if (!ReadValue(index, {}, depth)) return false;
      ++count;
      SkipSpace();
      if (p_ == end_) return false;
      const char c = *p_++;
      if (c == ']') break;
      if (c != ',') return false;
      SkipSpace();
    }
    values_[index].count = count;
    return true;
  }

  // A text without escapes: control characters and ill-formed UTF-8 are faults.
  bool ReadString(Span& out) {
    const char* start = ++p_;
    while (p_ != end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = {static_cast<Index>(start - begin_), static_cast<Index>(p_ - start)};
        ++p_;
        return true;
      }
      if (c == '\\' || c < 0x20) return false;
      if (c < 0x80) {
        ++p_;
        continue;
      }
      const int length = Utf8Length();
      if (length == 0) return false;
      p_ += length;
    }
    return false;
  }

  // The length of the well-formed UTF-8 sequence at the reading place, 0 when it is ill-formed.
  int Utf8Length() const {
    const auto* s = reinterpret_cast<const unsigned char*>(p_);
    const auto left = end_ - p_;
    auto in = [&](long i, unsigned low, unsigned high) {
      return i < left && s[i] >= low && s[i] <= high;
    };
    const unsigned c = s[0];
    if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
      return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3)
      return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
  }

  bool ReadWord(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() ||
        std::memcmp(p_, word.data(), word.size()) != 0)
      return false;
    p_ += word.size();
    return true;
  }

  // A number as JSON writes it: a whole number that fits 64 bits is kept exactly, anything else
  // as the nearest double.
  bool ReadNumber(Index index) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    if (*p_ == '0')
      ++p_;
    else
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    Value& value = values_[index];
    if (whole && negative) {
      auto [at, problem] = std::from_chars(start, p_, value.scalar.integer);
      if (problem == std::errc{} && at == p_) {
        value.kind = Kind::Integer;
        return true;
      }
    } else if (whole) {
      auto [at, problem] = std::from_chars(start, p_, value.scalar.whole);
      if (problem == std::errc{} && at == p_) {
        value.kind = Kind::Unsigned;
        return true;
      }
    }
    double real = 0;
    auto [at, problem] = std::from_chars(start, p_, real);
    if (problem != std::errc{} || at != p_ || !std::isfinite(real)) return false;
    value.kind = Kind::Float;
    value.scalar.real = real;
    return true;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  std::vector<Value>& values_;
};

// Copies a document the full parser read into the list, its texts kept with the tree.
class JsonTree::Copier {
 public:
  explicit Copier(JsonTree& tree) : tree_(tree) {}

  void Copy(const nlohmann::json& value, Index parent, Span key) {
    auto& values = tree_.values_;
    const auto index = static_cast<Index>(values.size());
    values.emplace_back();
    values[index].parent = parent;
    values[index].key = key;
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
      case Type::boolean:
        values[index].kind = Kind::Bool;
        values[index].scalar.boolean = value.get<bool>();
        break;
      case Type::number_integer:
        values[index].kind = Kind::Integer;
        values[index].scalar.integer = value.get<std::int64_t>();
        break;
      case Type::number_unsigned:
        values[index].kind = Kind::Unsigned;
        values[index].scalar.whole = value.get<std::uint64_t>();
        break;
      case Type::number_float:
        values[index].kind = Kind::Float;
        values[index].scalar.real = value.get<double>();
        break;
      case Type::string:
        values[index].kind = Kind::String;
        values[index].scalar.text = Keep(value.get_ref<const std::string&>());
        break;
      case Type::array:
        values[index].kind = Kind::Array;
        values[index].count = static_cast<Index>(value.size());
        for (const auto& element : value) Copy(element, index, {});
        break;
      case Type::object:
        values[index].kind = Kind::Object;
        values[index].count = static_cast<Index>(value.size());
        for (const auto& [name, member] : value.items()) Copy(member, index, Keep(name));
        break;
      default:
        break;
    }
    values[index].end = static_cast<Index>(values.size());
  }

 private:
  // The parser's texts come from the source, so together they fit where the source did.
  Span Keep(const std::string& text) {
    const Span span{static_cast<Index>(tree_.texts_.size()), static_cast<Index>(text.size())};
    tree_.texts_ += text;
    return span;
  }

  JsonTree& tree_;
};

namespace {

// Every value but the first follows a ':', a ',' or a '[', so their count bounds the values. A
// text of more than a million of them is no content file: its list grows as it is read instead
// of taking room for a bound that may be far too high.
std::size_t MostValues(std::string_view text) {
  constexpr std::size_t kLargestReservation = std::size_t{1} << 20;
  std::size_t most = 1;
  for (char c : text) most += c == ':' || c == ',' || c == '[';
  return std::min(most, kLargestReservation);
}

}  // namespace

std::optional<JsonTree> JsonTree::Read(std::string text, JsonInputError& error) {
  // Every value takes at least one byte of text, so the indices of a smaller text never overflow.
  if (text.size() >= std::numeric_limits<Index>::max()) {
    error = {"larger than a JSON document may be", 1, 1, 1};
    return std::nullopt;
  }
  JsonTree tree;
  tree.texts_ = std::move(text);
  // Reserved at once, the list of a content file is never moved while it fills.
  tree.values_.reserve(MostValues(tree.texts_));
  if (Reader(tree.texts_, tree.values_).Document()) return tree;
  std::optional<nlohmann::json> doc = ParseJsonInput(tree.texts_, error);
  if (!doc) return std::nullopt;
  tree.values_.clear();
  tree.texts_.clear();
  Copier(tree).Copy(*doc, kRoot, {});
  return tree;
}

std::int64_t JsonTree::Integer(Index v) const {
  const Value& value = values_[v];
  if (value.kind == Kind::Integer) return value.scalar.integer;
  if (value.kind == Kind::Unsigned) return static_cast<std::int64_t>(value.scalar.whole);
  return 0;
}

double JsonTree::Number(Index v) const {
  const Value& value = values_[v];
  switch (value.kind) {
    case Kind::Integer:
      return static_cast<double>(value.scalar.integer);
    case Kind::Unsigned:
      return static_cast<double>(value.scalar.whole);
    case Kind::Float:
      return value.scalar.real;
    default:
      return 0;
  }
}

std::optional<JsonTree::Index> JsonTree::Find(Index object, std::string_view key) const {
  if (!IsObject(object)) return std::nullopt;
  std::optional<Index> found;
  for (Index m = FirstChild(object), end = values_[object].end; m != end; m = NextSibling(m))
    if (Key(m) == key) found = m;
  return found;
}

std::string JsonTree::PathOf(Index v) const {
  std::vector<Index> chain;
  for (Index at = v; at != kRoot; at = values_[at].parent) chain.push_back(at);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Index parent = values_[*it].parent;
    if (IsObject(parent)) {
      if (!path.empty()) path += '.';
      path += Key(*it);
    } else {
      std::size_t position = 0;
      for (Index e = FirstChild(parent); e != *it; e = NextSibling(e)) ++position;
      path += "[" + std::to_string(position) + "]";
    }
  }
  return path;
}

}  // namespace engine
