/*
 * Converts reachability values to names and back, with the switch serving both directions.
 */
#include "platform/services/network.h"

namespace engine {

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the enumerators, such as one from a cast.
  return "NotReachable";
}

// Case matters: "notreachable" gives nullopt. A new enumerator must join this list as well as the
// switch.
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name) {
  for (auto value :
       {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
        NetworkReachability::ReachableViaLocalAreaNetwork})
    if (NetworkReachabilityName(value) == name) return value;
  return std::nullopt;
}

}  // namespace engine
