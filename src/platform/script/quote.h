#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text in double quotes, as messages show names and arguments.
inline std::string Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}

}  // namespace engine
