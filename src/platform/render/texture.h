#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/pixel_buffer.h"

namespace engine {

// An RGBA8 picture (card art, icons, sprites). Rows run top to bottom. Changing the pixels must
// bump `version` so the renderer re-uploads.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  PixelBuffer pixels;  // width * height * 4
  std::uint64_t version = 1;

  Texture() = default;
  Texture(std::string n, int w, int h, Color fill = Color::White());
  // A picture that `paint` fills, on a transparent one of its size, the first time its pixels are
  // read. Once the renderer has its copy the pixels may be dropped; a later read paints them
  // again, so `paint` must always make the same picture.
  static std::shared_ptr<Texture> Deferred(std::string name, int w, int h,
                                           std::function<void(Texture&)> paint);
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void MarkChanged() { ++version; }
};

using TexturePtr = std::shared_ptr<Texture>;

// A picture for the interface: a texture (or none, for a flat colour) and the part of it to show,
// in pixels.
struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect rect;  // empty means the whole texture
  // Sliced pictures: the texture pixels at each edge keep their size while the middle row and
  // column stretch, so a small picture draws a large panel with its corners sharp. The border
  // counts texture pixels; `slicedSize` is the size of the rectangle the picture stands for, and
  // a drawn rectangle of another size scales the edges with it. Slicing applies to simple images
  // (neither filled nor keeping their aspect).
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
  } border;
  Vec2 slicedSize;
  bool sliced() const {
    return slicedSize.x > 0 && slicedSize.y > 0 &&
           border.left + border.right + border.bottom + border.top > 0;
  }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
