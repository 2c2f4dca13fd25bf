#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/png_writer.h"

namespace window_test {

// A screenshot read back from its PNG file, with helpers to look at regions of it. Coordinates
// are image pixels: origin top left, y down.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  bool Load(const std::filesystem::path& file, std::string& error) {
    return engine::ReadPng(file, width, height, rgba, error);
  }
  engine::Color At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // Average colour of the square of side 2r+1 around (x, y).
  engine::Color Mean(int x, int y, int r) const {
    engine::Color sum{0, 0, 0, 0};
    int n = 0;
    for (int j = y - r; j <= y + r; ++j)
      for (int i = x - r; i <= x + r; ++i, ++n) {
        engine::Color c = At(i, j);
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
      }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
  }
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(engine::Color)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
};

inline float Brightness(engine::Color c) {
  return (c.r + c.g + c.b) / 3.0f;
}

}  // namespace window_test
