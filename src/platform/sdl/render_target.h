#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/gl.h"
#include "platform/sdl/sdl_window.h"

namespace engine {

// The frame is drawn into this offscreen target and then copied to the window, so that the
// picture can be read back at any time (screenshots between frames) and so that a render size
// the game asks for can differ from the window's.
class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  // (Re)creates the buffers when the size changes; returns false when the driver refuses.
  bool Resize(PixelSize size);
  PixelSize size() const { return size_; }
  void Bind() const;
  // Copies the picture to the window's framebuffer, scaled to fill it.
  void PresentTo(PixelSize window) const;
  // RGBA8 pixels, rows top to bottom.
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  void Release();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  PixelSize size_;
};

}  // namespace engine
