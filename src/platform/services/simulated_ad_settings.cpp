/*
 * Applies a JSON object of changes to the ad settings, all or nothing. With edits a copy, stops at
 * the first bad entry and returns the copy only when every entry passes, so the original settings
 * stay as they were.
 */
#include "platform/services/simulated_ad_settings.h"

#include <cmath>

namespace engine {
namespace {

// Returns false so that a caller can report and fail in one expression; a null error pointer drops
// the message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ReadSeconds(const nlohmann::json& value, const std::string& key, double& out,
                 std::string* error) {
  // The type test comes first because get<double>() throws on a string. On failure the output is
  // left untouched.
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
    return Fail(error, "\"" + key + "\" must be a number of seconds, 0 or more");
  out = value.get<double>();
  return true;
}

}  // namespace

std::optional<SimulatedAdSettings> SimulatedAdSettings::With(const nlohmann::json& changes,
                                                             std::string* error) const {
  if (!changes.is_object()) {
    Fail(error, std::string("ad settings must be a JSON object, not ") + changes.type_name());
    return std::nullopt;
  }
  SimulatedAdSettings result = *this;
  // The library's default object sorts its keys, so with a bad "fillRate" and a bad "adDuration"
  // the error names "adDuration".
  for (const auto& [key, value] : changes.items()) {
    bool ok = true;
    if (key == "fillRate") {
      // Both ends are allowed: 0 fills no load and 1 fills every load.
      ok = value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 1;
      if (ok)
        result.fillRate = value.get<double>();
      else
        Fail(error, "\"fillRate\" must be a number from 0 to 1");
    } else if (key == "loadLatency") {
      ok = ReadSeconds(value, key, result.loadLatencySeconds, error);
    } else if (key == "adDuration") {
      ok = ReadSeconds(value, key, result.adDurationSeconds, error);
    } else if (key == "autoFinish") {
      ok = value.is_boolean();
      if (ok)
        result.autoFinish = value.get<bool>();
      else
        Fail(error, "\"autoFinish\" must be true or false");
    } else {
      ok = Fail(error, "unknown ad setting \"" + key +
                           "\" (known: fillRate, loadLatency, adDuration, autoFinish)");
    }
    if (!ok) return std::nullopt;
  }
  return result;
}

}  // namespace engine
