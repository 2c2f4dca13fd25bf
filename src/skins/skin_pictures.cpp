/*
 * Paints the hand skins pixel by pixel from distances to a simple outline, and wraps those
 * pictures and the card backs' textures in sprites. Each sprite function keeps what it made in a
 * static map, so a key seen before returns the same shared sprite.
 */
#include "skins/skin_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "runner/collectables/collectables_content.h"
#include "runner/collectables/skin_models.h"

namespace deckrunner {
namespace {

using engine::Color;

constexpr int kWidth = 200;
constexpr int kHeight = 240;

// Signed distance from (x, y) to a capsule from (ax, ay) to (bx, by) of radius r (negative
// inside).
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // The clamp stops the projection at the segment's ends, which rounds them. The two ends must
  // differ, or this divides by zero.
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - r;
}

// Distance to the hand's outline, in picture pixels measured from the bottom left: negative in
// the hand, and which part is nearest.
float HandDistance(float x, float y, bool& cuff) {
  // A box's distance is the larger of its two axis distances: the cuff covers x 54 to 146 and y 0
  // to 44, and the palm stands on it up to y 132.
  const float cuffD = std::max(std::abs(x - 100) - 46, std::abs(y - 22) - 22);
  const float palm = std::max(std::abs(x - 100) - 44, std::abs(y - 88) - 44) - 0;
  float d = std::min(cuffD, palm);
  const float fingerX[4] = {66, 89, 112, 135};
  const float fingerTop[4] = {178, 200, 204, 186};
  // The fingers start at y 120, inside the palm, so no gap opens between them.
  for (int f = 0; f < 4; ++f)
    d = std::min(d, Capsule(x, y, fingerX[f], 120, fingerX[f], fingerTop[f], 11));
  d = std::min(d, Capsule(x, y, 146, 80, 178, 130, 12));
  // d is never above cuffD, so this holds only where the cuff is nearest; ties go to the cuff.
  cuff = cuffD <= d + 0.01f;
  return d;
}

engine::TexturePtr PaintHand(const HandSkinLook& look) {
  auto picture = std::make_shared<engine::Texture>("Hand Skin Picture " + look.name, kWidth,
                                                   kHeight, Color::Clear());
  engine::Texture& t = *picture;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      // Samples pixel centres and flips the rows: py 0 gives y 239.5, py 239 gives 0.5.
      const float x = px + 0.5f, y = kHeight - py - 0.5f;
      bool cuff = false;
      const float d = HandDistance(x, y, cuff);
      Color out = Color::Clear();
      if (look.glow > 0 && d < 14) {
        // The halo fades to nothing 14 pixels out: a glow of 0.5 at distance 7 gives an alpha of
        // 0.25.
        const float halo = look.glow * (1 - std::max(d, 0.0f) / 14);
        out = Color(look.skin.r, look.skin.g, look.skin.b, std::clamp(halo, 0.0f, 1.0f));
      }
      if (d < 4) {
        // A dark rim, then the colour with a soft light from the top left.
        const Color base = cuff ? look.cuff : look.skin;
        const float light = 0.85f + 0.25f * (y / kHeight) - 0.1f * (x / kWidth);
        Color fill(std::min(base.r * light, 1.0f), std::min(base.g * light, 1.0f),
                   std::min(base.b * light, 1.0f), 1);
        const Color rim = Color::FromRgb(0x1a0f3d);
        // Blends from fill to rim between d -1 and 2: at 0.5 the colour is half rim.
        const float edge = std::clamp((d + 1) / 3, 0.0f, 1.0f);
        out = Color(fill.r + (rim.r - fill.r) * edge, fill.g + (rim.g - fill.g) * edge,
                    fill.b + (rim.b - fill.b) * edge, 1);
        // The last pixel softens the outer edge: d 3.25 gives an alpha of 0.75.
        if (d > 3) out.a = 4 - d;
      }
      t.SetPixel(px, py, out);
    }
  }
  return picture;
}

engine::SpritePtr WholeSprite(engine::TexturePtr texture) {
  auto sprite = std::make_shared<engine::Sprite>();
  // The name is read before the move, which leaves the pointer null.
  sprite->name = texture->name;
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace

engine::SpritePtr HandSkinSprite(const HandSkinLook& look) {
  static std::map<std::string, engine::SpritePtr> painted;
  const std::string key = look.name + "/" + std::to_string(look.skin.r) +
                          std::to_string(look.skin.g) + std::to_string(look.skin.b) +
                          std::to_string(look.cuff.r) + std::to_string(look.glow);
  engine::SpritePtr& sprite = painted[key];
  if (!sprite) sprite = WholeSprite(PaintHand(look));
  return sprite;
}

engine::SpritePtr CardBackSkinSprite(const CardBackSkinLook& look) {
  // The sprite keeps its texture alive, so an address used as a key cannot be reused by another
  // texture.
  static std::map<engine::Texture*, engine::SpritePtr> made;
  engine::TexturePtr picture = CardBackPicture(look);
  engine::SpritePtr& sprite = made[picture.get()];
  if (!sprite) sprite = WholeSprite(picture);
  return sprite;
}

}  // namespace deckrunner
