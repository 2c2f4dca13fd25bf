/*
 * Connects the developer panel to SDL: events are offered to the host, which says whether the game
 * must miss them, and Draw builds the panel and renders the result.
 */
#include "platform/sdl/developer_panel_layer.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include "platform/core/log.h"
#include "platform/sdl/key_map.h"

namespace engine {

// ImGui works on the current context, so the host's is set before the renderer is built. Callers
// must expect null when the renderer reports an error.
std::unique_ptr<DeveloperPanelLayer> DeveloperPanelLayer::Make() {
  std::unique_ptr<DeveloperPanelLayer> layer(new DeveloperPanelLayer());
  ImGui::SetCurrentContext(layer->host_.context());
  layer->renderer_ = std::make_unique<DeveloperPanelRenderer>();
  if (!layer->renderer_->error().empty()) {
    Log::Warning("the developer panel cannot be drawn (" + layer->renderer_->error() +
                 "); its actions stay reachable through scripts");
    return nullptr;
  }
  return layer;
}

bool DeveloperPanelLayer::TakeKeyboard(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT) return host_.TakeText(event.text.text);
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const Key key = KeyFromSdl(event.key.keysym.sym);
  return key != Key::None && host_.TakeKey(key, event.type == SDL_KEYDOWN);
}

bool DeveloperPanelLayer::TakePointer(const PointerEvent& event, PixelSize render) {
  // Flips y from bottom-up to top-down: at height 1920, y 1900 becomes 20.
  return host_.TakePointer(
      event.kind, event.finger,
      {event.position.x, static_cast<float>(render.height) - event.position.y});
}

void DeveloperPanelLayer::Draw(World& world, PixelSize render, float deltaTime) {
  host_.Frame(world, {static_cast<float>(render.width), static_cast<float>(render.height)},
              deltaTime);
  // A hidden panel gives no data, so nothing is drawn.
  if (ImDrawData* data = host_.drawData()) renderer_->Draw(*data, render);
}

}  // namespace engine
