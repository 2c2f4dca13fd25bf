#pragma once

#include <string_view>

namespace engine {

// Keyboard keys the game and the developer shortcuts use.
enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift,
  Count,
};

// "A", "0", "Space", "Return", "Escape", "Backspace", "Tab", "Up", "Down", "Left", "Right",
// "F1" ... "F12", "LeftShift". Matching ignores case and also takes "Enter", "Esc", "Shift",
// "UpArrow" and friends. Unknown names give Key::None.
Key KeyFromName(std::string_view name);
// The canonical name (the first spelling above); "None" for Key::None.
std::string_view KeyName(Key key);

}  // namespace engine
