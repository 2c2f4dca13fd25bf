#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/backend.h"

namespace engine {

// The frame loop with a window: runs the world on the wall clock (times `speed`, see
// SpedUpFrameTime), feeds it the mouse, touches and keys, draws every frame, plays its sounds,
// and on request writes a screenshot after a number of frames. SIGINT and SIGTERM quit the game
// after the current frame, as closing the window does, with exit code 128 plus the signal number.
class SdlBackend : public Backend {
 public:
  int Run(World& world, const RunOptions& options) override;
};

// For the command line: the window backend, and whether a window can be opened at all (nothing
// when it can, otherwise the reason, to print with a hint to use --headless).
std::unique_ptr<Backend> MakeWindowBackend();
std::optional<std::string> WindowUnavailableReason();

}  // namespace engine
