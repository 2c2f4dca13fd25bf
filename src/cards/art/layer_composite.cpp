/*
 * Flattens a stack of picture layers into one 8-bit RGBA picture on the CPU. Composite takes the
 * layers from the bottom up, turns the tint into integer factors and picks the unfiltered loop for
 * a layer of the result's own size, or else the stretching loop that samples through Taps. Both
 * loops pass a pixel through Tinted and then Over, which blends it into the result in place, so
 * the order of the layers matters.
 */
#include "cards/art/layer_composite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace deckrunner::card_art {
namespace {

// Where a column (or row) of the result samples a layer: the two texels and the weight of the
// second in 256ths, for bilinear filtering at the result pixel's centre with repeating edges.
struct Tap {
  std::size_t first, second;
  int weight;
};

std::vector<Tap> Taps(int size, int layerSize) {
  std::vector<Tap> taps(static_cast<std::size_t>(size));
  // C++ gives -1 % 4 as -1, so the size is added and the remainder taken again, which yields 3,
  // the last texel.
  auto wrap = [layerSize](int t) {
    return static_cast<std::size_t>(((t % layerSize) + layerSize) % layerSize);
  };
  for (int i = 0; i < size; ++i) {
    // Maps the pixel's centre to texel centres. With size 4 and layerSize 2, pixel 0 lands at
    // -0.25, so it takes texel 1 (wrapped from -1) and texel 0, the latter with weight 192 of 256.
    const float at =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(layerSize) / static_cast<float>(size) -
        0.5f;
    const float floor = std::floor(at);
    const int a = static_cast<int>(floor);
    taps[static_cast<std::size_t>(i)] = {wrap(a), wrap(a + 1),
                                         static_cast<int>(std::lround((at - floor) * 256))};
  }
  return taps;
}

// The layer's colour bytes times its tint, in 0..255 (alpha in `a`).
struct Sample {
  int c[3];
  int a;
};

// Blends a sample over the stack's pixel `p`: straight-alpha "over", as see-through draws blend.
void Over(std::uint8_t* p, const Sample& s) {
  if (s.a <= 0) return;
  const int da = p[3];
  // Copying is exact in both cases. It also keeps the divisions below from meeting zero: past this
  // point both alphas are above 0, so `out` is too.
  if (da == 0 || s.a >= 255) {
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(s.c[i]);
    p[3] = static_cast<std::uint8_t>(std::min(s.a, 255));
    return;
  }
  // Sample alpha 128 over stack alpha 255 gives keep 32385 and out 65025: colour 200 over 100
  // becomes 150 and the alpha stays 255.
  const int keep = da * (255 - s.a);  // the stack's weight, times 255
  const int out = s.a * 255 + keep;   // the result's alpha, times 255
  for (int i = 0; i < 3; ++i)
    p[i] = static_cast<std::uint8_t>((s.c[i] * s.a * 255 + p[i] * keep + out / 2) / out);
  p[3] = static_cast<std::uint8_t>((out + 127) / 255);
}

// The tint in 256ths of each channel; an opaque layer's alpha is always full.
struct Tint {
  int c[4];
  bool white;
  bool opaque;
};

Tint TintOf(const CompositeLayer& layer) {
  auto part = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256));
  };
  const engine::Color& t = layer.tint;
  return {{part(t.r), part(t.g), part(t.b), part(t.a)}, t == engine::Color::White(), layer.opaque};
}

// `rgba` holds channels in 0..255 times `scale`.
Sample Tinted(const int rgba[4], int scale, const Tint& tint) {
  if (tint.white && scale == 1) return {{rgba[0], rgba[1], rgba[2]}, tint.opaque ? 255 : rgba[3]};
  // Undoes the scale and the tint's 256ths in one division, with half the divisor added to round.
  // At scale 256, channel 200 arrives as 51200 and a tint part of 128 makes it 100.
  const int divide = scale * 256;
  Sample s{};
  for (int i = 0; i < 3; ++i) s.c[i] = (rgba[i] * tint.c[i] + divide / 2) / divide;
  s.a = tint.opaque ? 255 : (rgba[3] * tint.c[3] + divide / 2) / divide;
  return s;
}

void DrawSameSize(std::uint8_t* out, const std::uint8_t* pixels, std::size_t count,
                  const Tint& tint) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = pixels + i * 4;
    if (p[3] == 0 && !tint.opaque) continue;
    const int rgba[4] = {p[0], p[1], p[2], p[3]};
    Over(out + i * 4, Tinted(rgba, 1, tint));
  }
}

void DrawStretched(std::uint8_t* out, int width, int height, const engine::Texture& layer,
                   const std::uint8_t* pixels, const Tint& tint) {
  const std::vector<Tap> columns = Taps(width, layer.width), rows = Taps(height, layer.height);
  const auto lw = static_cast<std::size_t>(layer.width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const Tap& row = rows[y];
    const std::uint8_t* top = pixels + row.first * lw * 4;
    const std::uint8_t* bottom = pixels + row.second * lw * 4;
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      const Tap& column = columns[x];
      const std::uint8_t* t0 = top + column.first * 4;
      const std::uint8_t* t1 = top + column.second * 4;
      const std::uint8_t* b0 = bottom + column.first * 4;
      const std::uint8_t* b1 = bottom + column.second * 4;
      if ((t0[3] | t1[3] | b0[3] | b1[3]) == 0 && !tint.opaque) continue;
      const int wx = column.weight, wy = row.weight;
      int rgba[4];
      for (int i = 0; i < 4; ++i) {
        // The weights keep the full sum at or below 255 * 65536, which fits an int. The shift
        // leaves 8 fraction bits, so rounding to bytes waits until after the tint.
        const int upper = t0[i] * (256 - wx) + t1[i] * wx;
        const int lower = b0[i] * (256 - wx) + b1[i] * wx;
        rgba[i] = (upper * (256 - wy) + lower * wy + 128) >> 8;  // channels times 256
      }
      Over(out + (y * static_cast<std::size_t>(width) + x) * 4, Tinted(rgba, 256, tint));
    }
  }
}

}  // namespace

void Composite(engine::Texture& into, const std::vector<CompositeLayer>& layers) {
  const int width = into.width, height = into.height;
  if (width <= 0 || height <= 0) return;
  // The result is not cleared here, so the layers blend over whatever `into` already holds.
  std::uint8_t* out = into.pixels.data();
  for (const CompositeLayer& layer : layers) {
    const engine::Texture* t = layer.texture.get();
    if (!t || t->width <= 0 || t->height <= 0) continue;
    // Asked before data(), since reading the pixels may bring them into memory and the answer
    // decides whether they are released below.
    const bool wasPainted = t->pixels.painted();
    const std::uint8_t* pixels = t->pixels.data();
    const Tint tint = TintOf(layer);
    if (t->width == width && t->height == height)
      DrawSameSize(out, pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   tint);
    else
      DrawStretched(out, width, height, *t, pixels, tint);
    if (!wasPainted) layer.texture->pixels.Release();
  }
  into.MarkChanged();
}

}  // namespace deckrunner::card_art
