#pragma once

#include <optional>

#include "platform/core/world_module.h"

namespace engine {

// The screen the game draws on, as the backend reports it, and the display settings the game
// asks for. Reach it with world.Module<Screen>().
class Screen : public WorldModule {
 public:
  struct Resolution {
    int width = 0;
    int height = 0;
    bool fullScreen = true;
  };

  explicit Screen(World& world) : WorldModule(world) {}

  // Current size in pixels. Until a backend says otherwise it is the interface reference size.
  int width() const { return width_; }
  int height() const { return height_; }
  float dpi() const { return dpi_; }
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }

  // Backend side: the real size of the drawing surface. Sizes below 1 are taken as 1.
  void SetSize(int width, int height);
  void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : dpi_; }

  // Game side: the render size the game asks for. The backend applies it (headless takes it as
  // the new screen size; a window renders at that size and scales to the window) and clears the
  // changed flag. Sizes below 1 are refused.
  void SetResolution(int width, int height, bool fullScreen = true);
  const std::optional<Resolution>& requestedResolution() const { return requested_; }
  bool resolutionChanged() const { return resolutionChanged_; }
  void ClearResolutionChanged() { resolutionChanged_ = false; }

  // Frames per second the game asks for; -1 leaves it to the backend.
  int targetFrameRate = -1;
  // 0: no vertical sync, 1: every refresh, 2: every second refresh.
  int vSyncCount = 1;

 private:
  int width_ = 1080;
  int height_ = 1920;
  float dpi_ = 320;
  std::optional<Resolution> requested_;
  bool resolutionChanged_ = false;
};

}  // namespace engine
