#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/render_target.h"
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

// One drawing of a world into a square target of its own, read back: rows from the top.
struct Drawn {
  std::vector<std::uint8_t> pixels;
  int size = 0;
  int drawCalls = 0;
  engine::Color At(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  engine::Color Centre() const { return At(size / 2, size / 2); }
};

inline Drawn DrawOnce(engine::FrameRenderer& renderer, engine::World& world, int size) {
  engine::RenderTarget target;
  EXPECT_TRUE(target.Resize({size, size}));
  target.Bind();
  renderer.Draw(world, target.size());
  return {target.ReadPixels(), size, renderer.stats().drawCalls};
}

// The same with a renderer made for this one drawing.
inline Drawn DrawOnce(engine::World& world, int size) {
  engine::FrameRenderer renderer;
  EXPECT_EQ(renderer.error(), "");
  return DrawOnce(renderer, world, size);
}

}  // namespace window_test
