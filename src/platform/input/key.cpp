/*
 * Converts between Key values and their text names. Both directions share one table whose slots
 * line up with the enum, so a name's position is its key. KeyFromName scans that table first and
 * then a short list of other spellings, while KeyName reads a slot directly and so gives back the
 * canonical spelling.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);

// Indexed by the numeric value of Key, so the order must match the enum exactly. A list that is
// one entry short still compiles and leaves an empty name in the last slot.
constexpr std::array<std::string_view, kCount> kNames = {
    "None",      "A",   "B",  "C",    "D",    "E",     "F",   "G",     "H",         "I",
    "J",         "K",   "L",  "M",    "N",    "O",     "P",   "Q",     "R",         "S",
    "T",         "U",   "V",  "W",    "X",    "Y",     "Z",   "0",     "1",         "2",
    "3",         "4",   "5",  "6",    "7",    "8",     "9",   "Space", "Return",    "Escape",
    "Backspace", "Tab", "Up", "Down", "Left", "Right", "F1",  "F2",    "F3",        "F4",
    "F5",        "F6",  "F7", "F8",   "F9",   "F10",   "F11", "F12",   "LeftShift",
};

struct Alias {
  std::string_view name;
  Key key;
};
constexpr Alias kAliases[] = {
    {"enter", Key::Return},          {"esc", Key::Escape},          {"shift", Key::LeftShift},
    {"uparrow", Key::UpArrow},       {"downarrow", Key::DownArrow}, {"leftarrow", Key::LeftArrow},
    {"rightarrow", Key::RightArrow}, {"alpha0", Key::Alpha0},       {"alpha1", Key::Alpha1},
    {"alpha2", Key::Alpha2},         {"alpha3", Key::Alpha3},       {"alpha4", Key::Alpha4},
    {"alpha5", Key::Alpha5},         {"alpha6", Key::Alpha6},       {"alpha7", Key::Alpha7},
    {"alpha8", Key::Alpha8},         {"alpha9", Key::Alpha9},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts keep bytes above 127 from reaching tolower as negative values, for which it is
  // undefined.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

Key KeyFromName(std::string_view name) {
  // Slot 0 is skipped because "None" gives Key::None through the final return anyway.
  for (std::size_t i = 1; i < kCount; ++i)
    if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
  for (const Alias& a : kAliases)
    if (SameIgnoringCase(name, a.name)) return a.key;
  return Key::None;
}

std::string_view KeyName(Key key) {
  auto i = static_cast<std::size_t>(key);
  // A negative value turns into a huge index here, so it gives "None" just like one past the end.
  return i < kCount ? kNames[i] : kNames[0];
}

}  // namespace engine
