#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/sdl_window.h"

union SDL_Event;

namespace engine {

// A pointer event in game terms: finger index and position in drawable pixels, origin at the
// bottom left, y up.
struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  int finger = 0;
  Vec2 position;
};

// Turns SDL mouse and touch events into pointer events. The left mouse button is finger 0;
// touches get the lowest free finger index while they last, as on a phone. Mouse positions come
// in window coordinates and are scaled to drawable pixels (high-DPI windows); touch positions
// come normalised to the window.
class PointerTracker {
 public:
  std::optional<PointerEvent> Translate(const SDL_Event& event, PixelSize windowSize,
                                        PixelSize drawableSize);
  // Cancels every pointer that is down (the window lost focus).
  std::vector<PointerEvent> CancelAll();
  int activeCount() const { return static_cast<int>(touches_.size()) + (mouseDown_ ? 1 : 0); }

 private:
  struct Touch {
    std::int64_t id;
    int finger;
    Vec2 position;
  };
  int FreeFinger() const;
  std::vector<Touch> touches_;
  bool mouseDown_ = false;
  Vec2 mousePosition_;
};

}  // namespace engine
