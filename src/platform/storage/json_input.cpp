#include "platform/storage/json_input.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

using json = nlohmann::json;

// Walks the text without building anything, to find the first fault and where it is: the
// library's own exceptions do not all carry the place.
class FaultFinder : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    Stop(position, Plain(e.what()));
    return false;
  }

  bool failed() const { return failed_; }
  std::size_t position() const { return position_; }
  const std::string& reason() const { return reason_; }

  // The library's text without its "[json.exception.parse_error.101] parse error at line 1,
  // column 5: " prefix, whose place is given separately.
  static std::string Plain(std::string text) {
    if (text.rfind("[json.exception.", 0) == 0) {
      auto close = text.find("] ");
      if (close != std::string::npos) text.erase(0, close + 2);
    }
    if (text.rfind("parse error", 0) == 0) {
      auto colon = text.find(": ");
      if (colon != std::string::npos) text.erase(0, colon + 2);
    }
    return text;
  }

 private:
  bool Enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    // The walk does not say where a value starts; DepthFaultPosition finds it.
    Stop(0, "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  void Stop(std::size_t position, std::string reason) {
    failed_ = true;
    position_ = position;
    reason_ = std::move(reason);
  }

  int depth_ = 0;
  bool failed_ = false;
  std::size_t position_ = 0;
  std::string reason_;
};

// `position` counts the bytes read up to and including the one that showed the fault.
void Place(std::string_view text, std::size_t position, JsonInputError& error) {
  const std::size_t index = std::min(std::max<std::size_t>(position, 1), text.size() + 1) - 1;
  const std::string_view before = text.substr(0, std::min(index, text.size()));
  const auto lastNewline = before.rfind('\n');
  error.byte = index + 1;
  error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  error.column = lastNewline == std::string_view::npos ? index + 1 : index - lastNewline;
}

// The place of the deepest opening bracket that went past the limit.
std::size_t DepthFaultPosition(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// Builds the document in the same pass that reads it, and stops (without saying why) at the first
// fault or at the depth limit.
class DepthLimitedBuilder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  explicit DepthLimitedBuilder(json& into) : dom_(into, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
  bool string(string_t& v) { return dom_.string(v); }
  bool binary(binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return ++depth_ <= kMaxJsonDepth && dom_.start_object(n); }
  bool key(string_t& v) { return dom_.key(v); }
  bool end_object() { return --depth_, dom_.end_object(); }
  bool start_array(std::size_t n) { return ++depth_ <= kMaxJsonDepth && dom_.start_array(n); }
  bool end_array() { return --depth_, dom_.end_array(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }
  bool errored() const { return dom_.is_errored(); }

 private:
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int depth_ = 0;
};

// One pass over sound input; nothing when anything is wrong with it.
std::optional<json> ParseSound(std::string_view text) {
  try {
    json doc;
    DepthLimitedBuilder builder(doc);
    if (json::sax_parse(text, &builder) && !builder.errored()) return doc;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

std::string JsonInputError::Message() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::optional<json> ParseJsonInput(std::string_view text, JsonInputError& error) {
  // Input is nearly always sound: one pass reads it, and only input that fails is walked again to
  // say what is wrong and where.
  if (std::optional<json> doc = ParseSound(text)) return doc;
  FaultFinder finder;
  bool walked = false;
  try {
    walked = json::sax_parse(text, &finder);
  } catch (const std::exception& e) {
    error = {FaultFinder::Plain(e.what())};
    Place(text, text.size(), error);
    return std::nullopt;
  }
  if (!walked || finder.failed()) {
    error = {finder.failed() ? finder.reason() : "not a JSON text"};
    const bool tooDeep = finder.failed() && finder.position() == 0;
    Place(text, tooDeep ? DepthFaultPosition(text) : finder.position(), error);
    return std::nullopt;
  }
  try {
    return json::parse(text);
  } catch (const std::exception& e) {
    error = {FaultFinder::Plain(e.what())};
    Place(text, text.size(), error);
    return std::nullopt;
  }
}

}  // namespace engine
