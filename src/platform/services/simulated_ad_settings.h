#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// How the simulated ad network behaves.
struct SimulatedAdSettings {
  // Share of loads that bring an ad (0 none, 1 all).
  double fillRate = 1.0;
  // Seconds a load takes, after start-up and again after every shown ad.
  double loadLatencySeconds = 1.0;
  // Seconds a full-screen ad stays up unless closed or finished sooner.
  double adDurationSeconds = 5.0;
  // Ads finish at once as watched to the end (headless runs); otherwise an ad stays up until it
  // is finished or closed, or its duration passes.
  bool autoFinish = true;

  // These settings with the fields the object names replaced: "fillRate", "loadLatency",
  // "adDuration", "autoFinish". Nothing for anything else, with the reason.
  std::optional<SimulatedAdSettings> With(const nlohmann::json& changes, std::string* error) const;
};

}  // namespace engine
