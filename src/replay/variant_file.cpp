/*
 * Checks a variant file in stages and stops at the first fault: the path must exist, the text must
 * be read within the size limit, parse as JSON and be an object. Then each key is looked up in the
 * known list and its value tested against the kind its first letter stands for. Each stage returns
 * a finished message, and reaching the end returns nothing.
 */
#include "replay/variant_file.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/script/nearest.h"
#include "platform/script/quote.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_input.h"

namespace deckrunner {
namespace {

using json = nlohmann::json;

// The same limit the game puts on its remote variable file.
constexpr std::size_t kLargestVariant = 16 * engine::kMebibyte;

const std::vector<std::string>& KnownKeys() {
  static const std::vector<std::string> keys = {
#include "replay/remote_variable_keys.inc"
  };
  return keys;
}

bool Known(const std::string& key) {
  for (const std::string& k : KnownKeys())
    if (k == key) return true;
  return false;
}

// The unsigned case comes first because is_number_integer() is also true for unsigned numbers.
// Read as int64, 18446744073709551615 would turn into -1 and pass.
bool FitsInt(const json& v) {
  if (v.is_number_unsigned())
    return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
  }
  // A number written with a point or an exponent passes when it has no fraction: 3.0 and 1e3 fit,
  // 3.5 does not.
  if (v.is_number_float()) {
    double d = v.get<double>();
    return std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
           d <= std::numeric_limits<int>::max();
  }
  return false;
}

bool FitsFloat(const json& v) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // JSON numbers arrive as doubles, so 1e39 is finite here yet too large for a float, and is
  // refused.
  return std::isfinite(d) && std::abs(d) <= std::numeric_limits<float>::max();
}

// What a key's value must be, or nothing when it is.
std::optional<std::string> TypeProblem(const std::string& key, const json& value) {
  // Needs a key that is not empty; the caller looks the key up in the known list first. A known
  // key with some other first letter takes a value of any kind.
  switch (key.front()) {
    case 'B':
      if (!value.is_boolean()) return std::string("true or false");
      break;
    case 'I':
      if (!FitsInt(value)) return std::string("a whole number from -2147483648 to 2147483647");
      break;
    case 'F':
      if (!FitsFloat(value)) return std::string("a number a float can hold");
      break;
    case 'S':
      if (!value.is_string()) return std::string("a text in double quotes");
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::string Shown(const json& value) {
  // The replace handler swaps invalid UTF-8 for a substitute character, where the default handler
  // would throw, and the indent of -1 keeps the value on one line.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  return std::string(value.type_name()) + " " + engine::Escape(text);
}

}  // namespace

std::string VariantName(const std::filesystem::path& file) {
  // Only the last extension goes: a.b.json becomes a.b.
  std::string name = file.stem().string();
  return name.empty() ? file.filename().string() : name;
}

std::optional<std::string> VariantFileProblem(const std::filesystem::path& file) {
  const std::string named = engine::Escape(file.string());
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return "there is no variant file at " + named;
  std::string text;
  std::string problem;
  if (!engine::ReadRegularFile(file, kLargestVariant, text, problem))
    return "the variant file cannot be read: " + engine::Escape(problem);
  engine::JsonInputError error;
  std::optional<json> doc = engine::ParseJsonInput(text, error);
  if (!doc) return "the variant " + named + " is not valid JSON: " + error.Message();
  if (!doc->is_object())
    return "the variant " + named + " must be a JSON object of remote variables, not " +
           doc->type_name();
  // The JSON object iterates in sorted key order, so the fault reported is the first by key, not
  // by place in the file. An empty object passes.
  for (const auto& [key, value] : doc->items()) {
    if (!Known(key)) {
      auto near = engine::NearestNames(key, KnownKeys(), 1);
      return "the variant " + named + " names " + engine::Quote(key) +
             ", which is not a remote variable of the game" +
             (near.empty() ? std::string() : " (did you mean " + near.front() + "?)");
    }
    if (auto wanted = TypeProblem(key, value))
      return "the variant " + named + ": " + key + " must be " + *wanted + ", not " + Shown(value);
  }
  return std::nullopt;
}

}  // namespace deckrunner
