#pragma once

#include "platform/input/key.h"

namespace engine {

// The game key of an SDL keycode (SDL_Keycode), or Key::None for keys the game does not use.
Key KeyFromSdl(int sdlKeycode);

}  // namespace engine
