#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/world_module.h"

namespace engine {

// How the program was started, for the game to read: world.Module<LaunchSettings>().
class LaunchSettings : public WorldModule {
 public:
  using WorldModule::WorldModule;

  // --dev: the game turns on its testing tools and the frame-time overlay.
  bool developerMode = false;
  bool headless = false;
  bool scripted = false;
  std::uint64_t seed = 0;
  std::filesystem::path dataFolder;
  // The program's version, as --version prints it.
  std::string appVersion;
  // The authored content (assets/), where text resources are read from at run time.
  std::filesystem::path contentFolder;
  // --game-setting NAME=VALUE, in the order given: settings the game plays with in place of its
  // own authored values.
  std::vector<std::pair<std::string, std::string>> gameSettings;
};

}  // namespace engine
