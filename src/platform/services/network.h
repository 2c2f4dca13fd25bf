#pragma once

#include <optional>
#include <string_view>

#include "platform/services/service.h"

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};
std::string_view NetworkReachabilityName(NetworkReachability reachability);
// The reachability named exactly as NetworkReachabilityName writes it.
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name);

// How the device reaches the internet.
class NetworkService : public Service {
 public:
  virtual NetworkReachability Reachability() const = 0;
};

// Reachability as a setting, switchable at run time (developer console, scripts, tests).
class LocalNetwork : public NetworkService {
 public:
  explicit LocalNetwork(
      NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork)
      : reachability_(reachability) {}
  NetworkReachability Reachability() const override { return reachability_; }
  void SetReachability(NetworkReachability value) { reachability_ = value; }

 private:
  NetworkReachability reachability_;
};

}  // namespace engine
