#pragma once

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace deckrunner {

// A float as the number its shortest decimal text reads, so that 0.015f dumps as 0.015 rather
// than as the digits of the double nearest to it.
inline nlohmann::json DumpValue(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::strtod(std::string(text, end).c_str(), nullptr);
}

template <class T>
nlohmann::json DumpValue(const T& value) {
  return value;
}

}  // namespace deckrunner
