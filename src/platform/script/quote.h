#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Input as messages show it, so that what cannot be seen can be told apart: control characters
// (\n, \t, \x1B), invisible and look-alike space characters (\u{200B}, \u{FEFF}, \u{A0}) and bytes
// that are not UTF-8 (\xFF) are escaped and a backslash is doubled. A text longer than
// kShownCharacters is cut there and ends in "... (N bytes)".
std::string Escape(std::string_view text);

// Escape(text) in double quotes; a double quote inside is escaped too.
std::string Quote(std::string_view text);

inline constexpr std::size_t kShownCharacters = 200;

}  // namespace engine
