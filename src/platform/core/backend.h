#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>

namespace engine {

class World;

// How the program runs the frame loop; chosen on the command line.
struct RunOptions {
  // Game-clock speed relative to real time (headless: relative to the fixed frame time); see
  // SpedUpFrameTime.
  float speed = 1.0f;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  // Stop after this many frames; negative means run until the game quits.
  long maxFrames = -1;
  // Window: every frame is 1/60 s (times the speed) of game time whatever it took, as headless.
  bool fixedFrameTime = false;
  int windowWidth = 540;
  int windowHeight = 960;
};

// The time one frame hands to World::Step: `realSeconds` times `speed`. Speeding up never makes
// a frame longer than `longestFrame` (Time::maximumDeltaTime, the most game time one frame may
// cover), so the game's real clock and its game clock stay in step at any speed; a frame that is
// slow by itself keeps its real length, as on a slow machine.
inline float SpedUpFrameTime(float realSeconds, float speed, float longestFrame) {
  return std::min(realSeconds * speed, std::max(realSeconds, longestFrame));
}

// A frame loop: headless (fixed frame time, no drawing) or a window.
class Backend {
 public:
  virtual ~Backend() = default;
  // Runs until the world quits or the options say stop; returns the process exit code.
  virtual int Run(World& world, const RunOptions& options) = 0;
};

}  // namespace engine
