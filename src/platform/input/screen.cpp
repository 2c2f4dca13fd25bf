/*
 * Stores the drawing surface's size, and keeps the game's latest valid resolution request with a
 * flag that marks it as new.
 */
#include "platform/input/screen.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) +
                 " refused: sizes must be at least 1");
    // Returns before anything is stored, so an earlier request stays as it was.
    return;
  }
  requested_ = Resolution{width, height, fullScreen};
  resolutionChanged_ = true;
}

}  // namespace engine
