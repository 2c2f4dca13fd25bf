/*
 * Paints the pack wrappers and the glow pixel by pixel in code. A filter gives a base colour, and
 * from its lighter and darker mixes come the fade, the crimps and the rim. Finished sprites stay
 * in function statics, so later calls share the same sprite instead of drawing again.
 */
#include "collection/packs/card_pack_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace deckrunner::card_pack_art {
namespace {

using engine::Color;

constexpr int kWrapperWidth = 150;
constexpr int kWrapperHeight = 210;
constexpr int kCrimp = 14;
constexpr int kGlowSize = 128;

// Linear in all four channels, alpha too: 0 gives `a`, 1 gives `b`. `t` is not clamped, so callers
// keep it between 0 and 1.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Inside a five-pointed star of outer radius `r` centred on (cx, cy).
bool InStar(float x, float y, float cx, float cy, float r) {
  const float dx = x - cx;
  // Image rows run downwards, so y is flipped to make the angle below start at straight up, where
  // the star has its first point.
  const float dy = cy - y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance > r) return false;
  const float pi = 3.14159265f;
  float angle = std::atan2(dx, dy);
  if (angle < 0) angle += 2 * pi;
  const float sector = 2 * pi / 5;
  const float within = std::fmod(angle, sector) / sector;
  const float edge = std::abs(within - 0.5f) * 2;  // 1 at a point, 0 between two points
  // The allowed radius falls from the full `r` at a point to 0.42 of it midway between two points.
  // For a radius of 42 that is 42 down to about 17.6.
  const float limit = r * (0.42f + 0.58f * edge * edge);
  return distance <= limit;
}

engine::SpritePtr MakeSprite(engine::TexturePtr texture) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = texture->name;
  sprite->texture = std::move(texture);
  return sprite;
}

engine::SpritePtr DrawWrapper(PackCardType type) {
  const Color base = PackColor(type);
  const Color light = Mix(base, Color::White(), 0.55f);
  const Color dark = Mix(base, Color::Black(), 0.45f);
  auto texture = std::make_shared<engine::Texture>("Pack Wrapper", kWrapperWidth, kWrapperHeight,
                                                   Color::Clear());
  for (int y = 0; y < kWrapperHeight; ++y)
    for (int x = 0; x < kWrapperWidth; ++x) {
      // The crimped ends: saw teeth at the top and the bottom.
      const int tooth = x % 10 < 5 ? x % 10 : 10 - x % 10;
      const bool crimpTop = y < kCrimp;
      const bool crimpBottom = y >= kWrapperHeight - kCrimp;
      if ((crimpTop && y < 5 - tooth) || (crimpBottom && kWrapperHeight - 1 - y < 5 - tooth))
        continue;
      const float u = static_cast<float>(x) / kWrapperWidth;
      const float v = static_cast<float>(y) / kWrapperHeight;
      // A diagonal foil shine across a vertical fade.
      const float shine = std::pow(std::max(0.0f, 1 - std::abs(u - v * 0.8f - 0.1f) * 4), 2.0f);
      Color c = Mix(light, dark, v);
      c = Mix(c, Color::White(), shine * 0.5f);
      // The order matters from here: crimp, star and rim each overwrite what was mixed before, so
      // the rim also runs over the crimps.
      if (crimpTop || crimpBottom) c = Mix(dark, Color::White(), 0.15f * ((x / 3) % 2));
      if (InStar(static_cast<float>(x), static_cast<float>(y), kWrapperWidth / 2.0f,
                 kWrapperHeight * 0.47f, 42))
        c = Mix(Color::FromRgb(0xfff3b0), Color::FromRgb(0xffb300), v);
      // A thin dark rim.
      if (x < 2 || x >= kWrapperWidth - 2) c = dark;
      texture->SetPixel(x, y, c);
    }
  return MakeSprite(texture);
}

}  // namespace

Color PackColor(PackCardType packCardType) {
  switch (packCardType) {
    case PackCardType::LessThanLegendary:
      return Color::FromRgb(0x3f8cff);
    case PackCardType::Legendary:
      return Color::FromRgb(0xff8a1f);
    case PackCardType::Heirloom:
      return Color::FromRgb(0xe0338f);
    case PackCardType::Any:
      break;
  }
  return Color::FromRgb(0x8a4dff);
}

engine::SpritePtr PackWrapperSprite(PackCardType packCardType) {
  static std::array<engine::SpritePtr, 4> wrappers;
  // A value outside the four filters is clamped to the nearest, which keeps the array index in
  // range. The clamped index, not the argument, is what gets drawn and kept.
  const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(packCardType), 0, 3));
  if (!wrappers[index]) wrappers[index] = DrawWrapper(static_cast<PackCardType>(index));
  return wrappers[index];
}

engine::SpritePtr GlowSprite() {
  static engine::SpritePtr glow;
  if (glow) return glow;
  auto texture =
      std::make_shared<engine::Texture>("Pack Glow", kGlowSize, kGlowSize, Color::Clear());
  const float half = kGlowSize / 2.0f;
  for (int y = 0; y < kGlowSize; ++y)
    for (int x = 0; x < kGlowSize; ++x) {
      const float dx = (x + 0.5f - half) / half;
      const float dy = (y + 0.5f - half) / half;
      // Distance is 1 at the middle of each side, so the corners clamp to zero. Squaring softens
      // the edge: halfway out the alpha is 0.25.
      const float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
      texture->SetPixel(x, y, Color(1, 1, 1, fall * fall));
    }
  glow = MakeSprite(texture);
  return glow;
}

}  // namespace deckrunner::card_pack_art
