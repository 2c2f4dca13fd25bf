#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// An RGBA8 picture made at start-up (card art, icons, sprites). Rows run top to bottom.
// Changing the pixels must bump `version` so the renderer re-uploads.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
  std::uint64_t version = 1;

  Texture() = default;
  Texture(std::string n, int w, int h, Color fill = Color::White());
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
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
