/*
 * Paints the key and coffer pictures pixel by pixel into textures and hands them out as sprites.
 * The draw functions layer filled rectangles and discs, where later shapes cover earlier ones, so
 * the order of the calls is part of the picture. KeySprite and CofferSprite keep their results in
 * static locals, so every caller shares the same sprites.
 */
#include "end_of_level/chests/chest_room_art.h"

#include <cmath>
#include <memory>
#include <string>

namespace deckrunner::chest_room_art {
namespace {

using engine::Color;

engine::SpritePtr SpriteOf(engine::TexturePtr texture) {
  auto sprite = std::make_shared<engine::Sprite>();
  // The name is taken before the texture is moved away, as the pointer is null afterwards.
  sprite->name = texture->name;
  sprite->texture = std::move(texture);
  return sprite;
}

// The right and lower edges are exclusive, and the area is clipped to the texture. The key's shaft
// from 36, 19 to 90, 29 is thus 54 by 10 pixels.
void FillRect(engine::Texture& t, int x0, int y0, int x1, int y1, Color c) {
  for (int y = std::max(y0, 0); y < std::min(y1, t.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, t.width); ++x) t.SetPixel(x, y, c);
}

void FillDisc(engine::Texture& t, float cx, float cy, float r, Color c) {
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // Measures from the middle of the pixel, so a disc around a whole-number centre comes out
      // symmetrical.
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float dy = static_cast<float>(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) t.SetPixel(x, y, c);
    }
}

engine::TexturePtr DrawKey() {
  auto t = std::make_shared<engine::Texture>("Chest Key", 96, 48, Color::Clear());
  const Color gold = Color::FromRgb(0xffc933);
  const Color rim = Color::FromRgb(0xc88a12);
  FillDisc(*t, 22, 24, 18, rim);
  FillDisc(*t, 22, 24, 15, gold);
  // Cuts the hole by writing clear pixels over the gold, so it has to follow both fills.
  FillDisc(*t, 22, 24, 7, Color::Clear());
  FillRect(*t, 36, 19, 90, 29, rim);
  FillRect(*t, 36, 21, 88, 27, gold);
  FillRect(*t, 70, 27, 78, 40, rim);
  FillRect(*t, 82, 27, 90, 36, rim);
  return t;
}

engine::TexturePtr DrawCoffer(bool open) {
  constexpr int kW = 160;
  constexpr int kH = 140;
  auto t = std::make_shared<engine::Texture>(open ? "Coffer Open" : "Coffer Closed", kW, kH,
                                             Color::Clear());
  const Color wood = Color::FromRgb(0x9a5a2a);
  const Color woodDark = Color::FromRgb(0x6b3a18);
  const Color gold = Color::FromRgb(0xffc933);
  const Color goldDark = Color::FromRgb(0xc88a12);
  // Rows run top to bottom: the body is the lower part, the lid above it.
  FillRect(*t, 8, 66, kW - 8, kH - 6, woodDark);
  FillRect(*t, 14, 70, kW - 14, kH - 12, wood);
  // The second band mirrors the first: on a width of 160 they cover 34 to 46 and 114 to 126, each
  // 34 pixels from its side.
  for (int x : {34, kW - 46}) FillRect(*t, x, 66, x + 12, kH - 6, gold);
  FillRect(*t, 8, 66, kW - 8, 72, goldDark);
  if (open) {
    FillRect(*t, 14, 56, kW - 14, 70, Color::FromRgb(0xfff1a8));
    FillDisc(*t, kW / 2.0f, 62, 26, Color::FromRgb(0xfff8d0, 0.9f));
    FillRect(*t, 10, 6, kW - 10, 30, woodDark);
    FillRect(*t, 16, 10, kW - 16, 26, wood);
    for (int x : {34, kW - 46}) FillRect(*t, x, 6, x + 12, 30, gold);
  } else {
    for (int y = 14; y < 66; ++y) {
      // The lid's rounded top.
      const float k = (66.0f - static_cast<float>(y)) / 52.0f;
      // The inset shrinks with the square of the height: 28 pixels at row 14, 11 at row 40 and 6
      // at row 65, which gives the curve.
      const int inset = static_cast<int>(6 + 22 * k * k);
      FillRect(*t, inset, y, kW - inset, y + 1, woodDark);
      FillRect(*t, inset + 6, y + 1, kW - inset - 6, y + 2, wood);
    }
    for (int x : {34, kW - 46}) FillRect(*t, x, 18, x + 12, 66, gold);
    // The lock crosses the seam at row 66, so it is painted after both lid and body.
    FillRect(*t, kW / 2 - 12, 56, kW / 2 + 12, 84, goldDark);
    FillRect(*t, kW / 2 - 8, 60, kW / 2 + 8, 80, gold);
    FillRect(*t, kW / 2 - 2, 66, kW / 2 + 2, 76, woodDark);
  }
  return t;
}

}  // namespace

engine::SpritePtr KeySprite() {
  static const engine::SpritePtr sprite = SpriteOf(DrawKey());
  return sprite;
}

engine::SpritePtr CofferSprite(bool open) {
  // Both pictures are drawn on the first call, whichever is asked for. They are shared, so
  // changing a returned sprite would show everywhere it is used.
  static const engine::SpritePtr closed = SpriteOf(DrawCoffer(false));
  static const engine::SpritePtr opened = SpriteOf(DrawCoffer(true));
  return open ? opened : closed;
}

}  // namespace deckrunner::chest_room_art
