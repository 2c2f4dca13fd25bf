#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/services/remote_variables.h"

namespace engine {

// Remote variables read from a JSON object (key → value). The values are delivered after a
// delay, as a fetch from a server would be; until then every lookup gives its default. A value of
// the wrong JSON type for the lookup gives the default and is logged once per key: an integer
// serves a float lookup, a float serves an int lookup only when it is whole, a float lookup takes
// only finite numbers a float can hold, and texts such as "true" are not booleans.
class LocalRemoteVariables : public RemoteVariableService {
 public:
  static constexpr const char* kFileName = "remote_config.json";
  static constexpr const char* kFetchMarkerName = "remote_config.fetched";
  static constexpr double kDefaultDelaySeconds = 0.5;

  explicit LocalRemoteVariables(nlohmann::json values = nlohmann::json::object(),
                                double delaySeconds = kDefaultDelaySeconds);

  // Replaces the values with the object in the file. A missing file means no values, and is
  // logged only when mustExist; a file that is not a JSON object (or not a regular file, or
  // larger than 16 MiB) is reported with its name and the reason and leaves no values. Returns
  // whether values were read.
  bool LoadFile(const std::filesystem::path& file, bool mustExist);
  // Replaces the values; anything but an object counts as no values.
  void SetValues(nlohmann::json values);
  const nlohmann::json& values() const { return values_; }

  // Seconds from the first tick until the values are delivered; 0 delivers on the first tick.
  void SetDelay(double seconds) { delaySeconds_ = seconds; }
  double delay() const { return delaySeconds_; }
  // Delivers the values now (when not done yet).
  void InitializeNow();
  // Like a real remote-settings service, values fetched in an earlier session are at hand at once:
  // when the marker file exists the values are delivered now, and the first delivery of a
  // session creates it.
  void UseFetchMarker(std::filesystem::path marker);

  bool GetBool(std::string_view key, bool defaultValue) override;
  int GetInt(std::string_view key, int defaultValue) override;
  double GetFloat(std::string_view key, double defaultValue) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  bool IsInitialized() const override { return initialized_; }
  void Tick(double unscaledSeconds) override;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void WarnOnce(std::string_view key, std::string_view expected, const nlohmann::json& found,
                std::string_view defaultText);

  nlohmann::json values_;
  double delaySeconds_;
  double elapsed_ = 0;
  bool initialized_ = false;
  std::set<std::string, std::less<>> warned_;
  std::filesystem::path fetchMarker_;
};

}  // namespace engine
