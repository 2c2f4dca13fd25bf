#pragma once

#include <nlohmann/json.hpp>

namespace deckrunner {

class AdsManager;

// The "AdsManager" part of a script's dump: the ad switches, what the ad service has ready and
// what may show now, the pending reward and interstitial, the ads watched on this install and the
// interstitial pacing timer.
inline constexpr const char* kAdsManagerDumpName = "AdsManager";
nlohmann::json AdsManagerDumpPart(const AdsManager& ads);

}  // namespace deckrunner
