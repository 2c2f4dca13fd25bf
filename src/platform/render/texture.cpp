/*
 * Creates RGBA8 pictures, filled at once or painted on first read, and reads and writes single
 * pixels. Writing leaves the version alone, so a caller sets all its pixels and then calls
 * MarkChanged once.
 */
#include "platform/render/texture.h"

#include <algorithm>

namespace engine {
namespace {
// Clamps first, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

std::shared_ptr<Texture> Texture::Deferred(std::string name, int w, int h,
                                           std::function<void(Texture&)> paint) {
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = std::max(0, w);
  texture->height = std::max(0, h);
  // The painter captures the size by value. Capturing the shared pointer instead would make the
  // texture own itself through its pixels and never be freed.
  const int width = texture->width, height = texture->height;
  texture->pixels = PixelBuffer([width, height, paint = std::move(paint)] {
    Texture canvas;
    canvas.width = width;
    canvas.height = height;
    // All bytes zero is fully transparent.
    canvas.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // Paints a separate canvas, since writing to the deferred buffer itself would forget its
    // painter.
    paint(canvas);
    return canvas.pixels.Take();
  });
  return texture;
}

Texture::Texture(std::string n, int w, int h, Color fill)
    : name(std::move(n)), width(std::max(0, w)), height(std::max(0, h)) {
  const std::uint8_t bytes[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  pixels.resize(count * 4);
  std::uint8_t* out = pixels.data();
  for (std::size_t i = 0; i < count; ++i) std::copy_n(bytes, 4, out + i * 4);
}

void Texture::SetPixel(int x, int y, Color c) {
  // Writes outside the picture are dropped, so a shape may run over the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  4;
  // On a deferred picture the first write paints it and makes the bytes its own, so Release no
  // longer drops them.
  pixels[i] = ToByte(c.r);
  pixels[i + 1] = ToByte(c.g);
  pixels[i + 2] = ToByte(c.b);
  pixels[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  4;
  return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f,
          pixels[i + 3] / 255.0f};
}

}  // namespace engine
