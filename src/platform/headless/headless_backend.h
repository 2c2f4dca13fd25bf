#pragma once

#include "platform/core/backend.h"

namespace engine {

// Runs the game without a window, as fast as the machine allows: every frame is a fixed 1/60 s
// of the backend's clock, input comes from the script, nothing is drawn.
//
// --speed multiplies the frame time handed to the world, so the game clock and the game's real
// clock (time.unscaledTime, which realtime waits and `wait-real` count) run together, `speed`
// times faster than 60 frames per second would. Both clocks stay in step with what the game
// itself sees; only the number of frames per game second changes. A frame never covers more
// than Time::maximumDeltaTime (1/3 s), so every speed from 20 up runs at 1/3 s a frame.
//
// SIGINT and SIGTERM end the run after the current frame with the quit notification, exit code
// 128 plus the signal number.
class HeadlessBackend : public Backend {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  // The screen starts at the interface reference size, where script positions equal touch
  // positions; a resolution the game asks for (Screen::SetResolution) replaces it after the frame
  // that asked, and scripts keep their reference positions, scaled to it.
  static constexpr int kScreenWidth = 1080;
  static constexpr int kScreenHeight = 1920;

  // Stops when the world quits, when the script quits or fails, when the script has run out of
  // commands (nothing else could drive the game), on SIGINT or SIGTERM, or after
  // options.maxFrames frames.
  int Run(World& world, const RunOptions& options) override;
};

}  // namespace engine
