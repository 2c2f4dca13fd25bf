/*
 * Owns an offscreen framebuffer with a colour and a depth renderbuffer. Resize must succeed before
 * Bind, PresentTo or ReadPixels have a picture to work on. Bind directs drawing here, and the
 * other two copy the colour out, to the window or to memory.
 */
#include "platform/sdl/render_target.h"

#include <algorithm>

namespace engine {

RenderTarget::~RenderTarget() {
  Release();
}

// Zeroed names make a second Release harmless and tell Resize that nothing exists yet.
void RenderTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = {};
}

bool RenderTarget::Resize(PixelSize size) {
  // A window can report a zero size; the buffers are then 1x1, and size() says so.
  size.width = std::max(1, size.width);
  size.height = std::max(1, size.height);
  // An unchanged size keeps the picture, whereas the path below loses it.
  if (framebuffer_ && size == size_) return true;
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    // After a refusal size_ is back to its default, so a later call with the same size tries
    // again.
    Release();
    return false;
  }
  size_ = size;
  return true;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.width, size_.height);
}

void RenderTarget::PresentTo(PixelSize window) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the scaling.
  const bool same = window == size_;
  glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, window.width, window.height,
                    GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
  // Rows of four-byte pixels are already multiples of the pack alignment of 4, so GL adds no
  // padding: width 3 gives 12 bytes.
  const auto rowBytes = static_cast<std::size_t>(size_.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size_.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads the bottom row first; pictures are stored top row first.
  std::vector<std::uint8_t> out(bottomUp.size());
  // With height 3, row 0 goes to row 2 and row 1 stays.
  for (int y = 0; y < size_.height; ++y)
    std::copy_n(bottomUp.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes,
                out.data() + static_cast<std::size_t>(size_.height - 1 - y) * rowBytes);
  // The window has no see-through parts: a screenshot is opaque.
  for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

}  // namespace engine
