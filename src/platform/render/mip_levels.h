#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One level of a texture's mipmap chain: RGBA8 pixels, rows in the order of the level above.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The level below a width x height RGBA8 picture: half the size in each direction (rounded down,
// at least 1), each pixel a bilinear sample of the picture at the pixel's centre, which for even
// sizes is the average of the 2x2 pixels it covers. This is what a GPU makes of the picture when
// it generates the level by a filtered blit, done on the processor because a software GL driver
// first compiles shaders for that blit, which costs far more than the filtering itself.
MipLevel NextMipLevel(const std::uint8_t* pixels, int width, int height);

}  // namespace engine
