/*
 * Serves typed lookups from a JSON object, answering with the caller's default until the values
 * are delivered. Values come from the constructor, SetValues or LoadFile; delivery happens once,
 * through Tick when the delay has passed, through a marker file left by an earlier session, or by
 * a direct InitializeNow. Each getter goes through Find, checks the JSON type and falls back to
 * the default with a single warning per key.
 */
#include "platform/services/local_remote_variables.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_input.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Far more than any set of tuning values needs.
constexpr std::size_t kLargestFile = 16 * kMebibyte;

// Used in warnings: the JSON type followed by the value, cut after 60 bytes, so the text "true"
// appears as string "true" and can be told from the boolean.
std::string Shown(const json& value) {
  constexpr std::size_t kLongest = 60;
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return std::string(value.type_name()) + " " + text;
}

std::string NumberText(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

std::optional<int> WholeInt(const json& value) {
  // Unsigned values are tested first because is_number_integer accepts them too, and one above the
  // signed 64-bit range would come out negative there. 3000000000 is above 2147483647 and gives
  // nothing.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (value.is_number_integer()) {
    auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(i);
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // The checks come before the cast, which is undefined for a double outside the int range. 3.0
    // passes as 3, 3.5 fails the trunc test, and NaN fails it too, being unequal to itself.
    if (std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(d);
  }
  return std::nullopt;
}

}  // namespace

LocalRemoteVariables::LocalRemoteVariables(json values, double delaySeconds)
    : delaySeconds_(delaySeconds) {
  SetValues(std::move(values));
}

void LocalRemoteVariables::SetValues(json values) {
  values_ = values.is_object() ? std::move(values) : json::object();
  // New values may be wrong in new ways, so each key may warn again.
  warned_.clear();
}

bool LocalRemoteVariables::LoadFile(const std::filesystem::path& file, bool mustExist) {
  // Clearing first means that each early return below leaves no values from a previous load.
  SetValues(json::object());
  // With an error code, a failed existence check counts as a missing file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (mustExist)
      Log::Warning("the remote variable file " + file.string() +
                   " does not exist; every remote variable keeps its default");
    return false;
  }
  std::string text;
  std::string problem;
  if (!ReadRegularFile(file, kLargestFile, text, problem)) {
    Log::Warning(problem + "; every remote variable keeps its default");
    return false;
  }
  JsonInputError error;
  std::optional<json> doc = ParseJsonInput(text, error);
  if (!doc) {
    Log::Warning("the remote variable file " + file.string() + " is not valid JSON (" +
                 error.Message() + "); every remote variable keeps its default");
    return false;
  }
  if (!doc->is_object()) {
    Log::Warning("the remote variable file " + file.string() +
                 " must hold a JSON object of key and value, not " + doc->type_name() +
                 "; every remote variable keeps its default");
    return false;
  }
  SetValues(std::move(*doc));
  return true;
}

void LocalRemoteVariables::InitializeNow() {
  if (initialized_) return;
  // Set before the event is raised, so that listeners already find the values and a nested call
  // returns at once.
  initialized_ = true;
  if (!fetchMarker_.empty()) {
    std::error_code ec;
    // Opening the stream creates an empty file, since only its existence counts. A failure is
    // ignored; the next session then waits for the delay again.
    if (!std::filesystem::exists(fetchMarker_, ec)) std::ofstream(fetchMarker_).flush();
  }
  initialized.Invoke();
}

void LocalRemoteVariables::UseFetchMarker(std::filesystem::path marker) {
  // Stored before the check, but InitializeNow does nothing after delivery, so a marker set later
  // than that is never created.
  fetchMarker_ = std::move(marker);
  std::error_code ec;
  if (std::filesystem::is_regular_file(fetchMarker_, ec)) InitializeNow();
}

void LocalRemoteVariables::Tick(double unscaledSeconds) {
  if (initialized_) return;
  // With a delay of 0.5 and ticks of 0.2 seconds, the sum reaches 0.6 on the third tick and
  // delivers.
  elapsed_ += unscaledSeconds;
  if (elapsed_ >= delaySeconds_) InitializeNow();
}

const json* LocalRemoteVariables::Find(std::string_view key) const {
  // Before delivery a key looks absent, so getters return defaults without a warning. The pointer
  // leads into values_ and holds only until the values are replaced.
  if (!initialized_) return nullptr;
  auto it = values_.find(std::string(key));
  return it == values_.end() ? nullptr : &*it;
}

void LocalRemoteVariables::WarnOnce(std::string_view key, std::string_view expected,
                                    const json& found, std::string_view defaultText) {
  // The insertion fails for a key already in the set, which keeps a lookup made every frame from
  // flooding the log.
  if (!warned_.emplace(key).second) return;
  Log::Warning("remote variable " + std::string(key) + " should be " + std::string(expected) +
               " but is " + Shown(found) + "; using the default " + std::string(defaultText));
}

bool LocalRemoteVariables::GetBool(std::string_view key, bool defaultValue) {
  const json* value = Find(key);
  if (!value) return defaultValue;
  if (value->is_boolean()) return value->get<bool>();
  WarnOnce(key, "a boolean", *value, defaultValue ? "true" : "false");
  return defaultValue;
}

int LocalRemoteVariables::GetInt(std::string_view key, int defaultValue) {
  const json* value = Find(key);
  if (!value) return defaultValue;
  if (auto whole = WholeInt(*value)) return *whole;
  WarnOnce(key, "a 32-bit whole number", *value, std::to_string(defaultValue));
  return defaultValue;
}

double LocalRemoteVariables::GetFloat(std::string_view key, double defaultValue) {
  const json* value = Find(key);
  if (!value) return defaultValue;
  // The game keeps these values as floats: a larger magnitude would become infinite there.
  if (value->is_number()) {
    const double number = value->get<double>();
    // The limit is about 3.4e38, so 1e39 gives the default although a double can hold it.
    if (std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max())
      return number;
  }
  WarnOnce(key, "a finite number within the float range", *value, NumberText(defaultValue));
  return defaultValue;
}

std::string LocalRemoteVariables::GetString(std::string_view key, std::string_view defaultValue) {
  const json* value = Find(key);
  if (!value) return std::string(defaultValue);
  // Nothing is converted to text: the number 5 gives the default and a warning.
  if (value->is_string()) return value->get<std::string>();
  WarnOnce(key, "a text", *value, "\"" + std::string(defaultValue) + "\"");
  return std::string(defaultValue);
}

}  // namespace engine
