#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a JSON text from outside the program was refused.
struct JsonInputError {
  // One line, e.g. "syntax error while parsing array - unexpected end of input; expected ']'" or
  // "number overflow parsing '1e400'".
  std::string reason;
  // Where in the text reading stopped (1-based; line and column count bytes).
  std::size_t byte = 0;
  std::size_t line = 0;
  std::size_t column = 0;

  // "line L, column C: reason".
  std::string Message() const;
};

// Values nest no deeper than this: writing out a deeper value would exhaust the stack.
inline constexpr int kMaxJsonDepth = 128;

// Parses JSON that comes from a file, a setting or a user. Every fault of the text (bad syntax,
// a number too large for a double, ill-formed UTF-8, values nested too deep) is returned as an
// error; it never throws.
std::optional<nlohmann::json> ParseJsonInput(std::string_view text, JsonInputError& error);

}  // namespace engine
