#include "cards/art/layer_composite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace deckrunner::card_art {
namespace {

using Pixel = std::array<float, 4>;

// Where a column (or row) of the result samples a layer: the two texels and the weight of the
// second, for bilinear filtering at the result pixel's centre with repeating edges.
struct Tap {
  std::size_t first, second;
  float weight;
};

std::vector<Tap> Taps(int size, int layerSize) {
  std::vector<Tap> taps(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    const float at =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(layerSize) / static_cast<float>(size) -
        0.5f;
    const float floor = std::floor(at);
    const int a = static_cast<int>(floor);
    auto wrap = [layerSize](int t) {
      return static_cast<std::size_t>(((t % layerSize) + layerSize) % layerSize);
    };
    taps[static_cast<std::size_t>(i)] = {wrap(a), wrap(a + 1), at - floor};
  }
  return taps;
}

Pixel Texel(const std::uint8_t* pixels, std::size_t width, std::size_t x, std::size_t y) {
  const std::uint8_t* p = pixels + (y * width + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Pixel Mix(const Pixel& a, const Pixel& b, float t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t,
          a[3] + (b[3] - a[3]) * t};
}

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Blends one layer's sample over the stack so far: straight-alpha "over", as see-through draws
// blend, or a full cover for an opaque layer.
void Over(Pixel& out, Pixel src, const engine::Color& tint, bool opaque) {
  src = {src[0] * tint.r, src[1] * tint.g, src[2] * tint.b, opaque ? 1.0f : src[3] * tint.a};
  const float a = std::clamp(src[3], 0.0f, 1.0f);
  if (a <= 0) return;
  const float keep = out[3] * (1 - a);
  const float alpha = a + keep;
  for (std::size_t c = 0; c < 3; ++c) out[c] = (src[c] * a + out[c] * keep) / alpha;
  out[3] = alpha;
}

}  // namespace

void Composite(engine::Texture& into, const std::vector<CompositeLayer>& layers) {
  const int width = into.width, height = into.height;
  if (width <= 0 || height <= 0) return;
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<Pixel> stack(w * h);
  for (std::size_t i = 0; i < stack.size(); ++i) {
    const std::uint8_t* p = into.pixels.data() + i * 4;
    stack[i] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  for (const CompositeLayer& layer : layers) {
    const engine::Texture* t = layer.texture.get();
    if (!t || t->width <= 0 || t->height <= 0) continue;
    const bool wasPainted = t->pixels.painted();
    const std::uint8_t* pixels = t->pixels.data();
    const auto lw = static_cast<std::size_t>(t->width);
    if (t->width == width && t->height == height) {
      // Same size: every pixel centre is a texel centre.
      for (std::size_t i = 0; i < stack.size(); ++i)
        Over(stack[i], Texel(pixels, lw, i % w, i / w), layer.tint, layer.opaque);
    } else {
      const std::vector<Tap> columns = Taps(width, t->width), rows = Taps(height, t->height);
      for (std::size_t y = 0; y < h; ++y) {
        const Tap& row = rows[y];
        for (std::size_t x = 0; x < w; ++x) {
          const Tap& column = columns[x];
          const Pixel top = Mix(Texel(pixels, lw, column.first, row.first),
                                Texel(pixels, lw, column.second, row.first), column.weight);
          const Pixel bottom = Mix(Texel(pixels, lw, column.first, row.second),
                                   Texel(pixels, lw, column.second, row.second), column.weight);
          Over(stack[y * w + x], Mix(top, bottom, row.weight), layer.tint, layer.opaque);
        }
      }
    }
    if (!wasPainted) layer.texture->pixels.Release();
  }
  std::uint8_t* out = into.pixels.data();
  for (std::size_t i = 0; i < stack.size(); ++i)
    for (std::size_t c = 0; c < 4; ++c) out[i * 4 + c] = ToByte(stack[i][c]);
  into.MarkChanged();
}

}  // namespace deckrunner::card_art
