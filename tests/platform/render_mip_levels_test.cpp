/*
 * Checks how NextMipLevel reduces RGBA pixels to the next smaller level. A table pairs small
 * pictures with the size and bytes expected, and a second test covers separate channels and empty
 * input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/mip_levels.h"

namespace engine {
namespace {

// Writes each value into all four channels, so one number in the table stands for one pixel.
std::vector<std::uint8_t> Grey(std::initializer_list<int> values) {
  std::vector<std::uint8_t> pixels;
  for (int v : values) pixels.insert(pixels.end(), 4, static_cast<std::uint8_t>(v));
  return pixels;
}

TEST(MipLevels, EachLevelHalvesTheSizeAndFiltersThePixelsItCovers) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> pixels;
    int levelWidth, levelHeight;
    std::vector<std::uint8_t> level;
  };
  // In the first case (0 + 1 + 1 + 1) / 4 = 0.75 rounds to 1. In the column, 0 and 40 give 20, and
  // 80 and 120 give 100.
  const Case cases[] = {
      {"2x2 averages its four pixels, rounding to nearest", 2, 2, Grey({0, 1, 1, 1}), 1, 1,
       Grey({1})},
      {"4x2 averages each 2x2 block", 4, 2, Grey({0, 100, 200, 200, 100, 0, 200, 200}), 2, 1,
       Grey({50, 200})},
      {"an odd size samples at the centre of the smaller pixel", 3, 1, Grey({10, 20, 90}), 1, 1,
       Grey({20})},
      {"a one-pixel column keeps its width", 1, 4, Grey({0, 40, 80, 120}), 1, 2, Grey({20, 100})},
      {"1x1 is the last level and stays 1x1", 1, 1, Grey({77}), 1, 1, Grey({77})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MipLevel level = NextMipLevel(c.pixels.data(), c.width, c.height);
    EXPECT_EQ(level.width, c.levelWidth);
    EXPECT_EQ(level.height, c.levelHeight);
    EXPECT_EQ(level.pixels, c.level);
  }
}

TEST(MipLevels, ChannelsAreFilteredApartAndNothingIsMadeOfNothing) {
  // Each channel is 255 in two of the four pixels, so each averages to 127.5 and rounds up to 128.
  const std::vector<std::uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   0,
                                            0,   0, 255, 255, 255, 255, 255, 0};
  const MipLevel level = NextMipLevel(pixels.data(), 2, 2);
  EXPECT_EQ(level.pixels, (std::vector<std::uint8_t>{128, 128, 128, 128}));
  // A null pointer or a zero side gives a level without pixels.
  EXPECT_TRUE(NextMipLevel(nullptr, 4, 4).pixels.empty());
  EXPECT_TRUE(NextMipLevel(pixels.data(), 0, 2).pixels.empty());
}

}  // namespace
}  // namespace engine
