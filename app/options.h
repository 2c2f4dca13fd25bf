#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace deckrunner {

// What the command line asked for when it starts the game.
struct AppOptions {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> remoteConfig;
  float speed = 1.0f;
  std::optional<long> frames;
  std::optional<std::filesystem::path> screenshot;
  bool developer = false;
  // --game-setting NAME=VALUE, in the order given.
  std::vector<std::pair<std::string, std::string>> gameSettings;
  // Levels for the player made of code to play; it plays instead of a script.
  std::optional<int> autoplay;
  // Where the session is written as a script that replays it.
  std::optional<std::filesystem::path> record;
};

}  // namespace deckrunner
