#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class World;

// How the program runs the frame loop; chosen on the command line.
struct RunOptions {
  // Game-clock speed relative to real time (headless: relative to the fixed frame time).
  float speed = 1.0f;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  // Stop after this many frames; negative means run until the game quits.
  long maxFrames = -1;
  int windowWidth = 540;
  int windowHeight = 960;
};

// A frame loop: headless (fixed frame time, no drawing) or a window.
class Backend {
 public:
  virtual ~Backend() = default;
  // Runs until the world quits or the options say stop; returns the process exit code.
  virtual int Run(World& world, const RunOptions& options) = 0;
};

}  // namespace engine
