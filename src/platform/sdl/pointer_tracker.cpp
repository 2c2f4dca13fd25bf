/*
 * Translates SDL mouse and touch events into pointer events with small finger numbers and y-up
 * drawable positions. Translate keeps the state: a press claims a finger, moves and releases are
 * passed on only for a pointer that is down, and other events give nothing. CancelAll ends
 * whatever is still held.
 */
#include "platform/sdl/pointer_tracker.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {
namespace {

// SDL counts y downwards, so it is scaled and then taken from the drawable height. With a window
// of 800x600 and a drawable of 1600x1200, (100, 50) becomes (200, 1100).
Vec2 FromWindow(int x, int y, PixelSize window, PixelSize drawable) {
  // A window with no width or height uses scale 1 instead of dividing by zero.
  float sx = window.width > 0
                 ? static_cast<float>(drawable.width) / static_cast<float>(window.width)
                 : 1.0f;
  float sy = window.height > 0
                 ? static_cast<float>(drawable.height) / static_cast<float>(window.height)
                 : 1.0f;
  return {static_cast<float>(x) * sx,
          static_cast<float>(drawable.height) - static_cast<float>(y) * sy};
}

// Clamping keeps a touch just past the edge on the screen. On an 800x600 drawable, (0.25, 0.25)
// becomes (200, 450).
Vec2 FromNormalised(float x, float y, PixelSize drawable) {
  return {std::clamp(x, 0.0f, 1.0f) * static_cast<float>(drawable.width),
          (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(drawable.height)};
}

}  // namespace

// The loop ends because finitely many touches hold finitely many numbers. With touches on 0 and 2
// it returns 1.
int PointerTracker::FreeFinger() const {
  for (int f = 0;; ++f) {
    bool used =
        (mouseDown_ && f == 0) || std::any_of(touches_.begin(), touches_.end(),
                                              [f](const Touch& t) { return t.finger == f; });
    if (!used) return f;
  }
}

std::optional<PointerEvent> PointerTracker::Translate(const SDL_Event& e, PixelSize window,
                                                      PixelSize drawable) {
  using Kind = PointerEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches. They are dropped, or one touch would count as
      // two pointers.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_)
        return std::nullopt;
      // A touch already holds finger 0: the mouse waits its turn rather than sharing an index.
      if (std::any_of(touches_.begin(), touches_.end(),
                      [](const Touch& t) { return t.finger == 0; }))
        return std::nullopt;
      mouseDown_ = true;
      mousePosition_ = FromWindow(e.button.x, e.button.y, window, drawable);
      return PointerEvent{Kind::Down, 0, mousePosition_};
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
      mousePosition_ = FromWindow(e.motion.x, e.motion.y, window, drawable);
      return PointerEvent{Kind::Move, 0, mousePosition_};
    case SDL_MOUSEBUTTONUP:
      // A release whose press was turned away finds mouseDown_ false and is dropped too.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        return std::nullopt;
      mouseDown_ = false;
      mousePosition_ = FromWindow(e.button.x, e.button.y, window, drawable);
      return PointerEvent{Kind::Up, 0, mousePosition_};
    case SDL_FINGERDOWN: {
      auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
      if (std::any_of(touches_.begin(), touches_.end(),
                      [id](const Touch& t) { return t.id == id; }))
        return std::nullopt;
      Touch t{id, FreeFinger(), FromNormalised(e.tfinger.x, e.tfinger.y, drawable)};
      touches_.push_back(t);
      return PointerEvent{Kind::Down, t.finger, t.position};
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [id](const Touch& t) { return t.id == id; });
      if (it == touches_.end()) return std::nullopt;
      it->position = FromNormalised(e.tfinger.x, e.tfinger.y, drawable);
      // The event is built before the erase, which invalidates `it`.
      PointerEvent out{e.type == SDL_FINGERUP ? Kind::Up : Kind::Move, it->finger, it->position};
      if (e.type == SDL_FINGERUP) touches_.erase(it);
      return out;
    }
    default:
      return std::nullopt;
  }
}

// Each cancel carries the last known position. With the state cleared, a late release of these
// pointers yields no event.
std::vector<PointerEvent> PointerTracker::CancelAll() {
  std::vector<PointerEvent> out;
  if (mouseDown_) out.push_back({PointerEvent::Kind::Cancel, 0, mousePosition_});
  for (const auto& t : touches_) out.push_back({PointerEvent::Kind::Cancel, t.finger, t.position});
  mouseDown_ = false;
  touches_.clear();
  return out;
}

}  // namespace engine
