#pragma once

#include <memory>

#include "platform/sdl/developer_panel_host.h"
#include "platform/sdl/developer_panel_renderer.h"

union SDL_Event;

namespace engine {

class World;

// The developer panel in the window: the host that builds it and takes its input, and the
// renderer that draws it over the game's picture. Made only in developer mode, with the GL
// context current.
class DeveloperPanelLayer {
 public:
  // Nothing, with a warning, when the panel's renderer cannot start.
  static std::unique_ptr<DeveloperPanelLayer> Make();

  // A key or typed text; true when the panel takes it from the game.
  bool TakeKeyboard(const SDL_Event& event);
  // A pointer event in the game's render pixels (origin bottom left, y up, as the game gets it).
  bool TakePointer(const PointerEvent& event, PixelSize render);
  // Builds and draws this frame's panel into the bound framebuffer.
  void Draw(World& world, PixelSize render, float deltaTime);

 private:
  DeveloperPanelLayer() = default;
  DeveloperPanelHost host_;
  std::unique_ptr<DeveloperPanelRenderer> renderer_;
};

}  // namespace engine
