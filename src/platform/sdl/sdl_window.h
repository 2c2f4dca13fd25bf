#pragma once

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// Why no window can be opened here (no display, no video driver), or nothing when one can.
// SDL falls back to an invisible offscreen driver when no display is reachable; that only counts
// as a display when the user asked for it through SDL_VIDEODRIVER.
std::optional<std::string> WindowDisplayProblem();

// The game window with its OpenGL ES 3.0 context. Owns the SDL video subsystem while it lives.
class SdlWindow {
 public:
  // Opens a resizable, high-DPI aware window; on failure returns null and says why in `error`.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, PixelSize size,
                                         std::string& error);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  SDL_Window* handle() const { return window_; }
  // Size in window coordinates (mouse events) and in pixels (drawing, touches).
  PixelSize windowSize() const;
  PixelSize drawableSize() const;
  // Returns whether the driver accepted the swap interval.
  bool SetVsync(bool on);
  void Present();

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoInitialised_ = false;
};

}  // namespace engine
