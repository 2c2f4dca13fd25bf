#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_window.h"

namespace window_test {

// A small window for tests that draw into their own target and read it back. A virtual display
// that stops answering on a busy machine is not what such a test is about: it then draws on SDL's
// offscreen driver instead.
inline std::unique_ptr<engine::SdlWindow> OpenDrawingWindow(const std::string& title,
                                                            engine::PixelSize size) {
  if (engine::WindowDisplayProblem() && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto window = engine::SdlWindow::Open(title, size, error);
  if (!window) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = engine::SdlWindow::Open(title, size, error);
  }
  EXPECT_TRUE(window) << error;
  return window;
}

}  // namespace window_test
