/*
 * Halves an RGBA8 picture by bilinear sampling. Source neighbours and weights are worked out once
 * per output column and once per output row, then combined for each pixel, so the inner loop only
 * blends bytes.
 */
#include "platform/render/mip_levels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Where a destination pixel's centre falls among the source pixels along one axis: the two
// neighbours to blend and the weight of the second.
struct Tap {
  int first;
  int second;
  float weight;
};

std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<std::size_t>(to));
  const float scale = static_cast<float>(from) / static_cast<float>(to);
  for (int i = 0; i < to; ++i) {
    // Going from 4 to 2, pixel 0 has centre 0.5 * 2 - 0.5 = 0.5, an even blend of 0 and 1. Going
    // from 5 to 2, the centres are 0.75 and 3.25, so source pixel 2 adds nothing.
    const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
    const float low = std::floor(centre);
    const int first = std::clamp(static_cast<int>(low), 0, from - 1);
    // With a single source pixel the second neighbour would be 1, past the end; clamping makes
    // both 0.
    const int second = std::clamp(static_cast<int>(low) + 1, 0, from - 1);
    taps[static_cast<std::size_t>(i)] = {first, second, centre - low};
  }
  return taps;
}

}  // namespace

MipLevel NextMipLevel(const std::uint8_t* pixels, int width, int height) {
  MipLevel level;
  // Unusable input gives an empty 0 x 0 level.
  if (!pixels || width <= 0 || height <= 0) return level;
  // A 1 x 1 picture yields 1 x 1 again, so a caller building a chain must stop there itself.
  level.width = std::max(1, width / 2);
  level.height = std::max(1, height / 2);
  level.pixels.resize(static_cast<std::size_t>(level.width) *
                      static_cast<std::size_t>(level.height) * 4);
  const std::vector<Tap> columns = Taps(width, level.width);
  const std::vector<Tap> rows = Taps(height, level.height);
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::uint8_t* out = level.pixels.data();
  for (const Tap& row : rows) {
    const std::uint8_t* top = pixels + static_cast<std::size_t>(row.first) * rowBytes;
    const std::uint8_t* bottom = pixels + static_cast<std::size_t>(row.second) * rowBytes;
    for (const Tap& column : columns) {
      const auto left = static_cast<std::size_t>(column.first) * 4;
      const auto right = static_cast<std::size_t>(column.second) * 4;
      for (std::size_t c = 0; c < 4; ++c) {
        const float upper = top[left + c] + (top[right + c] - top[left + c]) * column.weight;
        const float lower =
            bottom[left + c] + (bottom[right + c] - bottom[left + c]) * column.weight;
        // The cast below truncates, so half is added first: 127.5 becomes 128.
        const float value = upper + (lower - upper) * row.weight;
        *out++ = static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
      }
    }
  }
  return level;
}

}  // namespace engine
