#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class World;

struct LocalServicesOptions {
  // A data folder that DataFolder::Prepare accepted.
  std::filesystem::path dataFolder;
  // The --remote-config file; without it, "remote_config.json" in the data folder when present.
  std::optional<std::filesystem::path> remoteConfig;
  // Without a window nobody can watch an ad: ads finish at once unless the settings say otherwise.
  bool headless = false;
};

// Sets up storage and the local services for a run of the game: the data folder becomes the
// persistent data path, the preferences open there, fresh local services are installed (the
// analytics log in the data folder, the remote variables from the remote config file) and the
// world gets the modules that tick the services and save the preferences every frame.
//
// The remote config file may also set up the simulated services, under a "simulation" object
// that the game never reads as a remote variable:
//   "simulation": {"ads": {"fillRate": 0.8, "loadLatency": 1, "adDuration": 5,
//                          "autoFinish": false},
//                  "gdprRegion": true, "reachability": "NotReachable", "remoteDelay": 0.5}
// A wrong entry there is logged and leaves that setting at its default.
void StartLocalServices(World& world, const LocalServicesOptions& options);

}  // namespace engine
