#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace deckrunner {

// What `deckrunner simulate` was asked to do.
struct LabOptions {
  std::vector<std::filesystem::path> variants;
  int players = 10;
  int levels = 10;
  std::filesystem::path out;
  // Replace the files of an earlier lab report in `out`.
  bool force = false;
  // Sessions played at once; 0 for one per core.
  int jobs = 0;
  // Player N plays with seed + N - 1, the same in every variant, so variants meet the same luck.
  std::uint64_t seed = 1;
  // Game speed of the sessions (see the game's --speed).
  float speed = 20;
};

inline constexpr int kMostLabPlayers = 100000;
inline constexpr int kMostLabLevels = 10000;
inline constexpr int kMostLabJobs = 1024;

struct LabArguments {
  LabOptions options;
  bool help = false;
  // The first mistake, on one line.
  std::optional<std::string> problem;
};

// Reads the arguments after `simulate`: --variant FILE (repeatable), --players N, --levels N,
// --out DIR, --force, --jobs N, --seed N, --speed X; values after the option or after `=`.
// Checks the form only (numbers, ranges, repeats, names); the files are checked by the caller.
LabArguments ParseLabArguments(std::span<const std::string_view> args);

std::string LabUsage();

}  // namespace deckrunner
