/*
 * Turns an SDL keycode into the engine's Key, by offset for letters, digits and F1 to F12 and by a
 * switch for the rest, with Key::None when nothing matches.
 */
#include "platform/sdl/key_map.h"

#include <SDL2/SDL.h>

namespace engine {

Key KeyFromSdl(int code) {
  // The offset works only while Key keeps its letters in the same unbroken order as SDL: SDLK_c is
  // 2 past SDLK_a and gives the value 2 past Key::A.
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    default:
      return Key::None;
  }
}

}  // namespace engine
