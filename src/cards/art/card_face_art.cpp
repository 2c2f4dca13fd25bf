/*
 * Paints the layers of a card face, its board and its posters out of plain shapes and pixel text.
 * Apart from Blank and DrawLayers, the public functions here only return a Texture::Deferred
 * holding a name, a size and a lambda; shapes appear when that lambda is handed its texture. The
 * lambdas capture by value, so they can run after the caller's arguments are gone. Full-size
 * layers share the face coordinates below, while badge and foil layers halve them, which keeps
 * everything aligned once Canvas::Draw scales the layers onto one face.
 */
#include "cards/art/card_face_art.h"

#include <algorithm>
#include <cmath>

#include "cards/art/art_random.h"
#include "cards/art/pixel_font.h"
#include "cards/rarity.h"

namespace deckrunner::card_art {
namespace {

using engine::Color;
using engine::Texture;
using engine::TexturePtr;
using engine::Vec2;

// Face layout in full-size pixels.
constexpr float kBorder = 6;
constexpr float kRadius = 10;
constexpr float kBadgeX = 20, kBadgeY = 20, kBadgeR = 13;
// The badge's rim reaches x = 34.6 (20 plus twice 7.3 half-size pixels), so the name strip starts
// just clear of it.
constexpr float kNameX = 36, kNameY = 9, kNameW = 84, kNameH = 17;
constexpr float kArtX = 10, kArtY = 30, kArtW = 108, kArtH = 98;
constexpr float kPlateX = 18, kPlateY = 136, kPlateW = 92, kPlateH = 16;

}  // namespace

TexturePtr Blank(const std::string& name, int w, int h) {
  // All bytes zero is fully transparent; filling pixel by pixel would cost far more.
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = w;
  t->height = h;
  // Both sides are widened before multiplying, so the byte count (four per pixel) is not computed
  // in int.
  t->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  return t;
}

namespace {

// Builds a five-pointed star from ten corners 36 degrees apart, alternating between radius r and
// 0.45 r. Subtracting a quarter turn puts the first corner at (x, y - r), so one tip points up on
// a canvas whose y grows downwards.
void Star(Canvas& c, float x, float y, float r, Color color) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float a = engine::kPi * (static_cast<float>(i) / 5.0f) - engine::kPi / 2;
    float rr = (i % 2) ? r * 0.45f : r;
    points.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
  }
  c.FillPolygon(points, color);
}

// Paints scenery back to front, so each shape covers the joints of those before it. The generator
// is seeded from the environment alone, not from the character. Several shapes run past the given
// rectangle, so the caller must set a clip first, as Portrait does.
void Backdrop(Canvas& c, EnvironmentType env, float x, float y, float w, float h) {
  ArtRandom random(static_cast<std::uint64_t>(env) * 101u + 7u);
  auto sky = [&](std::uint32_t top, std::uint32_t bottom) {
    c.VerticalGradient(x, y, w, h, Color::FromRgb(top), Color::FromRgb(bottom));
  };
  const float ground = y + h * 0.72f;
  switch (env) {
    case EnvironmentType::Buildings:
      sky(0x8fcaff, 0xd8efff);
      for (int i = 0; i < 7; ++i) {
        float bw = random.Range(10, 18), bh = random.Range(20, 46);
        float bx = x + static_cast<float>(i) * w / 7.0f;
        // The extra 2 pixels run below the ground line and are covered by the ground strip painted
        // after the loop, leaving no gap at the foot.
        c.FillRect(bx, ground - bh, bw, bh + 2, Color::FromRgb(0x7a8aa6));
        for (float wy = ground - bh + 4; wy < ground - 4; wy += 7)
          c.FillRect(bx + 3, wy, bw - 6, 3, Color::FromRgb(0xffe9a0));
      }
      c.FillRect(x, ground, w, y + h - ground, Color::FromRgb(0x9aa3ad));
      break;
    case EnvironmentType::Clouds:
      sky(0x9fd8ff, 0xf2fbff);
      for (int i = 0; i < 5; ++i)
        c.FillEllipse(x + random.Range(0, w), y + random.Range(h * 0.3f, h * 0.95f),
                      random.Range(14, 24), random.Range(6, 10), WithAlpha(Color::White(), 0.9f));
      break;
    case EnvironmentType::Forest:
      sky(0xa6e3ff, 0xe4f8e0);
      for (int i = 0; i < 6; ++i) {
        float tx = x + static_cast<float>(i) * w / 5.5f + random.Range(-4, 4);
        c.FillRect(tx - 2, ground - 10, 4, 12, Color::FromRgb(0x7a5230));
        c.FillTriangle({tx - 11, ground - 8}, {tx + 11, ground - 8}, {tx, ground - 36},
                       Color::FromRgb(0x3e9a4a));
      }
      c.FillRect(x, ground, w, y + h - ground, Color::FromRgb(0x6cc25a));
      break;
    case EnvironmentType::Sea:
      sky(0x7fd0ff, 0xd6f4ff);
      c.FillRect(x, ground - 6, w, y + h - ground + 6, Color::FromRgb(0x2f8fd8));
      // Crests are 12 wide and 12 apart, so they touch; an art window 108 wide takes exactly nine.
      for (float wx = x; wx < x + w; wx += 12)
        c.FillEllipse(wx + 6, ground - 6, 6, 2.5f, Color::FromRgb(0xbfe9ff));
      break;
    case EnvironmentType::Lava:
      sky(0x4a1418, 0xb8401e);
      for (int i = 0; i < 3; ++i) {
        float vx = x + random.Range(0, w);
        c.FillTriangle({vx - 26, ground}, {vx + 26, ground}, {vx, ground - random.Range(24, 40)},
                       Color::FromRgb(0x3a2624));
      }
      c.FillRect(x, ground, w, y + h - ground, Color::FromRgb(0xff7a1a));
      break;
    case EnvironmentType::Desert:
      sky(0xffc98a, 0xfff0c8);
      c.FillCircle(x + w * 0.78f, y + h * 0.22f, 9, Color::FromRgb(0xfff3b0));
      c.FillEllipse(x + w * 0.3f, ground + 8, w * 0.5f, 16, Color::FromRgb(0xe8b566));
      c.FillEllipse(x + w * 0.8f, ground + 10, w * 0.45f, 14, Color::FromRgb(0xdba75a));
      c.FillRect(x + w * 0.12f, ground - 20, 5, 22, Color::FromRgb(0x4f9a4a));
      c.FillRect(x + w * 0.12f - 6, ground - 14, 6, 4, Color::FromRgb(0x4f9a4a));
      break;
    case EnvironmentType::Bamboo:
      sky(0xc8f0c0, 0xf0ffe8);
      for (int i = 0; i < 8; ++i) {
        float bx = x + static_cast<float>(i) * w / 8.0f + random.Range(0, 6);
        c.FillRect(bx, y, 4, h, Color::FromRgb(0x7fbf4a));
        for (float jy = y + random.Range(0, 12); jy < y + h; jy += 16)
          c.FillRect(bx - 1, jy, 6, 2, Color::FromRgb(0x5a9a34));
      }
      break;
    case EnvironmentType::Snow:
      sky(0xbfe4ff, 0xf4fbff);
      c.FillEllipse(x + w * 0.5f, ground + 14, w * 0.75f, 22, Color::White());
      for (int i = 0; i < 14; ++i)
        c.FillCircle(x + random.Range(0, w), y + random.Range(0, h * 0.7f), 1.3f, Color::White());
      break;
    case EnvironmentType::Clear:
      sky(0xfff8e6, 0xffffff);
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * engine::kPi / 4;
        // A ray is as long as the window is wide, 108 pixels, while the corners lie only about 73
        // from the centre, so the clip ends it rather than its own tip.
        c.Line({x + w / 2, y + h / 2}, {x + w / 2 + std::cos(a) * w, y + h / 2 + std::sin(a) * w},
               8, WithAlpha(Color::FromRgb(0xffe7a0), 0.35f));
      }
      break;
  }
}

// Paints the pattern of a background across the face.
void Pattern(Canvas& c, int rarityIndex, const RarityLook& look) {
  Color ink = WithAlpha(look.accent, 0.22f);
  switch (rarityIndex) {
    case 0:
      // Starting at -176 matters: that line reaches x = 0 only at the bottom edge, and without the
      // negative starts the lower left of the face would stay bare.
      for (float d = -176; d < 128; d += 9) c.Line({d, 0}, {d + 176, 176}, 1.2f, ink);
      break;
    case 1:
      // Odd rows shift by 7, half the spacing, to stagger the diamonds: y = 4 gives row 0 and
      // starts at 3, y = 18 gives row 1 and starts at 10.
      for (float y = 4; y < 176; y += 14)
        for (float x = (static_cast<int>(y) / 14 % 2) ? 10.0f : 3.0f; x < 128; x += 14)
          c.FillPolygon({{x, y - 4}, {x + 4, y}, {x, y + 4}, {x - 4, y}}, ink);
      break;
    case 2:
      for (float y = 4; y < 176; y += 10)
        for (float x = 4; x < 128; x += 10) c.FillCircle(x, y, 1.8f, ink);
      break;
    default: {
      for (int i = 0; i < 24; ++i) {
        float a = static_cast<float>(i) * engine::kPi / 12;
        // Skipping odd steps leaves twelve rays 30 degrees apart, each 0.2 radians (about 11
        // degrees) wide. They start behind the art window, and their length of 200 passes the
        // farthest corner, about 117 away.
        if (i % 2) continue;
        c.FillTriangle({64, 78}, {64 + std::cos(a) * 200, 78 + std::sin(a) * 200},
                       {64 + std::cos(a + 0.2f) * 200, 78 + std::sin(a + 0.2f) * 200},
                       WithAlpha(look.accent, 0.12f + 0.03f * static_cast<float>(rarityIndex)));
      }
      break;
    }
  }
}

Color PatternInk(Color c) {
  return Darker(c, 0.35f);
}

// Draws the ring, a light line near its outer edge and a dark one over its inner edge, then the
// marks on top. A pattern name that matches none of the tests below leaves the ring unmarked;
// Frame relies on this when it passes "plain".
void RingWithPattern(Canvas& c, Color color, const std::string& pattern) {
  c.StrokeRoundRect(0, 0, kFaceWidth, kFaceHeight, kRadius, kBorder, color);
  c.StrokeRoundRect(1, 1, kFaceWidth - 2, kFaceHeight - 2, kRadius - 1, 1.2f, Lighter(color, 0.5f));
  c.StrokeRoundRect(kBorder - 1, kBorder - 1, kFaceWidth - 2 * (kBorder - 1),
                    kFaceHeight - 2 * (kBorder - 1), kRadius - kBorder + 1, 1.2f,
                    Darker(color, 0.4f));
  Color ink = PatternInk(color);
  // Walks the middle of the 6 pixel ring, 3 pixels in from the edge, painting opposite sides in
  // the same step. Starting at 12 and stopping 10 short of the far edge keeps the marks out of the
  // rounded corners.
  auto alongRing = [&](float step, auto paint) {
    for (float x = 12; x < kFaceWidth - 10; x += step) paint(x, 3.0f), paint(x, kFaceHeight - 3.0f);
    for (float y = 12; y < kFaceHeight - 10; y += step) paint(3.0f, y), paint(kFaceWidth - 3.0f, y);
  };
  if (pattern == "studs")
    alongRing(12, [&](float x, float y) { c.FillCircle(x, y, 1.6f, Lighter(color, 0.7f)); });
  if (pattern == "dots") alongRing(6, [&](float x, float y) { c.FillCircle(x, y, 0.9f, ink); });
  if (pattern == "stars")
    alongRing(16, [&](float x, float y) { Star(c, x, y, 2.6f, Lighter(color, 0.8f)); });
  if (pattern == "stripes")
    alongRing(5, [&](float x, float y) {
      c.Line({x - 1.5f, y - 2.5f}, {x + 1.5f, y + 2.5f}, 1.0f, ink);
    });
  if (pattern == "zigzag")
    alongRing(6, [&](float x, float y) {
      // The two strokes span 6 pixels, the same as the step, so neighbours join into one line
      // along the top and bottom: the mark at 12 ends at 15, where the mark at 18 begins.
      c.Line({x - 3, y + 1.5f}, {x, y - 1.5f}, 1.0f, ink);
      c.Line({x, y - 1.5f}, {x + 3, y + 1.5f}, 1.0f, ink);
    });
}

}  // namespace

// The index picks the name at once, not when painting, so it must be a valid position in
// RRarity::all even if the picture is never shown. Inside, the gradient comes first because it
// replaces pixels, then the pattern, then the panels that cover it.
TexturePtr Background(const RarityLook& look, int rarityIndex) {
  return Texture::Deferred(
      "Card Background " + std::string(RRarity::all[static_cast<std::size_t>(rarityIndex)]),
      kFaceWidth, kFaceHeight, [=](Texture& t) {
        Canvas c(t);
        c.VerticalGradient(0, 0, kFaceWidth, kFaceHeight, look.backgroundTop,
                           look.backgroundBottom);
        Pattern(c, rarityIndex, look);
        c.FillRoundRect(kNameX, kNameY, kNameW, kNameH, 5,
                        WithAlpha(Lighter(look.backgroundTop, 0.6f), 0.95f));
        // A panel 2 pixels larger on each side goes underneath, so what still shows around the
        // window becomes its rim.
        c.FillRoundRect(kArtX - 2, kArtY - 2, kArtW + 4, kArtH + 4, 7, Darker(look.frame, 0.2f));
        c.FillRoundRect(kArtX, kArtY, kArtW, kArtH, 6, Lighter(look.backgroundTop, 0.4f));
        c.FillRoundRect(kPlateX, kPlateY, kPlateW, kPlateH, 6,
                        WithAlpha(Lighter(look.backgroundTop, 0.65f), 0.95f));
        // This strip spans y = 156 to 170; RarityLabel centres its pips on y = 163 to sit in the
        // middle of it.
        c.FillRoundRect(kPlateX, kPlateY + kPlateH + 4, kPlateW, 14, 5,
                        WithAlpha(Darker(look.backgroundBottom, 0.15f), 0.55f));
      });
}

// Decoration builds up with the index: 2 adds corner gems in the accent colour, 3 adds studs along
// the ring, and 4 turns the gems gold.
TexturePtr Frame(const RarityLook& look, int rarityIndex) {
  return Texture::Deferred(
      "Card Frame " + std::string(RRarity::all[static_cast<std::size_t>(rarityIndex)]), kFaceWidth,
      kFaceHeight, [=](Texture& t) {
        Canvas c(t);
        RingWithPattern(c, look.frame, rarityIndex >= 3 ? "studs" : "plain");
        if (rarityIndex >= 2)
          for (Vec2 corner : {Vec2{7, 7}, Vec2{121, 7}, Vec2{7, 169}, Vec2{121, 169}}) {
            c.FillCircle(corner.x, corner.y, 4.5f, Darker(look.frame, 0.3f));
            c.FillCircle(corner.x, corner.y, 3.2f,
                         rarityIndex >= 4 ? Color::FromRgb(0xffd23c) : look.accent);
          }
      });
}

TexturePtr ColorFrame(Color color, const std::string& pattern) {
  return Texture::Deferred("Color Frame " + pattern, kFaceWidth, kFaceHeight, [=](Texture& t) {
    Canvas c(t);
    RingWithPattern(c, color, pattern);
  });
}

// Works in half-size pixels: the rim's radius of 7.3 and the disc's of 6.3 leave a ring 1 pixel
// wide, which is 2 on the full face.
TexturePtr LevelBadge(const RarityLook& look) {
  return Texture::Deferred("Level Badge", kHalfWidth, kHalfHeight, [=](Texture& t) {
    Canvas c(t);
    c.FillCircle(kBadgeX / 2, kBadgeY / 2, kBadgeR / 2 + 0.8f, look.frame);
    c.FillCircle(kBadgeX / 2, kBadgeY / 2, kBadgeR / 2 - 0.2f, Lighter(look.accent, 0.6f));
  });
}

// With its own badge it repeats LevelBadge's two circles exactly, so it covers that badge when
// stacked above it. The outline colour is used only in that case.
TexturePtr PowerNumber(int power, Color fill, Color outline, bool ownBadge, Color badge) {
  return Texture::Deferred(
      "Power " + std::to_string(power), kHalfWidth, kHalfHeight, [=](Texture& t) {
        Canvas c(t);
        if (ownBadge) {
          c.FillCircle(kBadgeX / 2, kBadgeY / 2, kBadgeR / 2 + 0.8f, outline);
          c.FillCircle(kBadgeX / 2, kBadgeY / 2, kBadgeR / 2 - 0.2f, badge);
        }
        std::string text = std::to_string(power);
        // Counts characters, not digits, so both 100 and -10 shrink to 0.7.
        float scale = text.size() > 2 ? 0.7f : 1.0f;
        float top = kBadgeY / 2 - PixelFont::kGlyphHeight * scale / 2;
        PixelFont::Draw(c, text, kBadgeX / 2, top, scale, fill, PixelFont::Align::Center);
      });
}

TexturePtr RarityLabel(int rarityIndex, const RarityLook& look) {
  auto name = RRarity::all[static_cast<std::size_t>(rarityIndex)];
  return Texture::Deferred("Rarity " + std::string(name), kFaceWidth, kFaceHeight, [=](Texture& t) {
    Canvas c(t);
    float scale = PixelFont::FitScale(name, kPlateW - 10, 1.6f);
    PixelFont::Draw(c, name, kFaceWidth / 2.0f,
                    kPlateY + (kPlateH - PixelFont::kGlyphHeight * scale) / 2, scale, look.text,
                    PixelFont::Align::Center);
    float pipsY = kPlateY + kPlateH + 11;
    // Moves the first pip left by half the row's length, keeping the row centred: index 2 gives
    // pips at 52, 64 and 76, index 0 a single one at 64.
    float start = kFaceWidth / 2.0f - static_cast<float>(rarityIndex) * 6.0f;
    for (int i = 0; i <= rarityIndex; ++i)
      Star(c, start + static_cast<float>(i) * 12.0f, pipsY, 4.5f, look.frame);
  });
}

TexturePtr Portrait(const CreatureLook& creature, const std::string& characterName,
                    EnvironmentType environment, const RarityLook& look) {
  return Texture::Deferred("Portrait " + characterName, kFaceWidth, kFaceHeight, [=](Texture& t) {
    Canvas c(t);
    // The scenery and the creature stay inside the art window's rounded corners.
    c.ClipToRoundRect(kArtX, kArtY, kArtW, kArtH, 6);
    Backdrop(c, environment, kArtX, kArtY, kArtW, kArtH);
    PaintCreature(c, creature, kArtX + 6, kArtY + 6, kArtW - 12, kArtH - 8);
    // The name strip lies above the art window, so the name would be cut away entirely if the clip
    // were still set.
    c.ClearClip();
    float scale = PixelFont::FitScale(characterName, kNameW - 6, 1.4f);
    PixelFont::Draw(c, characterName, kNameX + kNameW / 2,
                    kNameY + (kNameH - PixelFont::kGlyphHeight * scale) / 2, scale, look.text,
                    PixelFont::Align::Center);
  });
}

TexturePtr Foil(int rarityIndex, const RarityLook& look) {
  return Texture::Deferred("Foil", kHalfWidth, kHalfHeight, [=](Texture& t) {
    Canvas c(t);
    ArtRandom random(static_cast<std::uint64_t>(rarityIndex) + 31u);
    // The count is of attempts: index 4 tries 16 times, and stars centred in the art window are
    // dropped. That window spans x 5 to 59 and y 15 to 64 at half size, so most survivors land
    // below it. Only the centre is tested, so a tip may still reach in.
    for (int i = 0; i < 4 + 3 * rarityIndex; ++i) {
      float x = random.Range(4, kHalfWidth - 4), y = random.Range(16, kHalfHeight - 4);
      if (x > kArtX / 2 && x < (kArtX + kArtW) / 2 && y > kArtY / 2 && y < (kArtY + kArtH) / 2)
        continue;
      Star(c, x, y, random.Range(1.2f, 2.4f), WithAlpha(Lighter(look.accent, 0.5f), 0.85f));
    }
  });
}

TexturePtr Sheen() {
  return Texture::Deferred("Card Sheen", kHalfWidth, kHalfHeight, [=](Texture& t) {
    Canvas c(t);
    c.FillRect(0, 0, kHalfWidth, kHalfHeight, WithAlpha(Color::White(), 0.06f));
    for (float d = -40; d < 80; d += 22)
      c.Line({d, 0}, {d + 40, kHalfHeight}, 5, WithAlpha(Color::White(), 0.08f));
  });
}

TexturePtr OverlayPattern() {
  return Texture::Deferred("Card Foil Overlay", 64, 64, [=](Texture& t) {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Turns the diagonal position into a hue from 0 to 6. The sum wraps every 64 pixels, the
        // texture's size, so the pattern tiles without a seam. At x + y = 32 the hue is 3, giving
        // r = 0 and g = b = 1, a cyan. The halving below then lifts each channel into 0.5 to 1,
        // for pastel tones.
        float h = std::fmod(static_cast<float>(x + y) / 64.0f, 1.0f) * 6.0f;
        float r = std::clamp(std::abs(h - 3) - 1, 0.0f, 1.0f);
        float g = std::clamp(2 - std::abs(h - 2), 0.0f, 1.0f);
        float b = std::clamp(2 - std::abs(h - 4), 0.0f, 1.0f);
        t.SetPixel(x, y, {0.5f + r * 0.5f, 0.5f + g * 0.5f, 0.5f + b * 0.5f, 0.55f});
      }
  });
}

TexturePtr Glow(Color color) {
  return Texture::Deferred("Card Glow", kHalfWidth, kHalfHeight, [=](Texture& t) {
    for (int y = 0; y < kHalfHeight; ++y)
      for (int x = 0; x < kHalfWidth; ++x) {
        // Distance to the nearest edge; the -1 makes the first and last pixel both count as 0.
        float dx = std::min(x, kHalfWidth - 1 - x), dy = std::min(y, kHalfHeight - 1 - y);
        // Falls from 1 at the edge to 0 at 14 pixels inside. Squaring it for the alpha makes it
        // fade faster: 7 pixels in, 0.5 becomes 0.25. The given colour's own alpha is not used.
        float edge = 1.0f - std::clamp(std::min(dx, dy) / 14.0f, 0.0f, 1.0f);
        t.SetPixel(x, y, {color.r, color.g, color.b, edge * edge});
      }
  });
}

TexturePtr Back(const CardLookStyle& style) {
  return Texture::Deferred("Card Back", kFaceWidth, kFaceHeight, [=](Texture& t) {
    Canvas c(t);
    c.VerticalGradient(0, 0, kFaceWidth, kFaceHeight, style.backTop, style.backBottom);
    // Each pass draws one line and its mirror image, which cross into a lattice. The border and
    // emblem come later and cover the lines beneath them.
    for (float d = -176; d < 128; d += 12) {
      c.Line({d, 0}, {d + 176, 176}, 1.5f, WithAlpha(Lighter(style.backTop, 0.3f), 0.35f));
      c.Line({d + 176, 0}, {d, 176}, 1.5f, WithAlpha(Lighter(style.backTop, 0.3f), 0.35f));
    }
    c.StrokeRoundRect(0, 0, kFaceWidth, kFaceHeight, kRadius, kBorder, style.backEmblem);
    c.FillEllipse(64, 88, 34, 34, Darker(style.backBottom, 0.3f));
    c.StrokeEllipse(64, 88, 34, 34, 3, style.backEmblem);
    Star(c, 64, 80, 16, style.backEmblem);
    PixelFont::DrawOutlined(c, "DR", 64, 98, 1.6f, Color::White(), Darker(style.backBottom, 0.5f),
                            PixelFont::Align::Center);
  });
}

TexturePtr Board(int level, const RarityLook& look) {
  return Texture::Deferred("Level Board " + std::to_string(level), 96, 32, [=](Texture& t) {
    Canvas c(t);
    c.FillRoundRect(0, 0, 96, 32, 8, Darker(look.frame, 0.3f));
    c.FillRoundRect(2, 2, 92, 28, 7, look.frame);
    // The left panel spans x 4 to 48, so the level text is centred on 26; the right half stays
    // free for BoardPower.
    c.FillRoundRect(4, 4, 44, 24, 6, Lighter(look.backgroundTop, 0.3f));
    std::string text = "LV " + std::to_string(level);
    float scale = PixelFont::FitScale(text, 40, 1.8f);
    PixelFont::Draw(c, text, 26, 16 - PixelFont::kGlyphHeight * scale / 2, scale, look.text,
                    PixelFont::Align::Center);
  });
}

// Same size as Board and transparent around the star and number, so it can be laid over a board,
// to the right of the level panel.
TexturePtr BoardPower(int power, Color color) {
  return Texture::Deferred("Board Power " + std::to_string(power), 96, 32, [=](Texture& t) {
    Canvas c(t);
    Star(c, 58, 16, 7, color);
    std::string text = std::to_string(power);
    PixelFont::DrawOutlined(c, text, 78, 16 - PixelFont::kGlyphHeight * 1.6f / 2, 1.6f, color,
                            Color::FromRgb(0x1b1b24), PixelFont::Align::Center);
  });
}

TexturePtr ThemePoster(const std::string& title, Color color) {
  return Texture::Deferred("Theme Poster " + title, kFaceWidth, kFaceHeight, [=](Texture& t) {
    Canvas c(t);
    c.VerticalGradient(0, 0, kFaceWidth, kFaceHeight, Lighter(color, 0.3f), Darker(color, 0.35f));
    c.StrokeRoundRect(0, 0, kFaceWidth, kFaceHeight, kRadius, kBorder, Color::FromRgb(0xffd23c));
    for (int i = 0; i < 5; ++i)
      Star(c, 24 + static_cast<float>(i) * 20, 120, 7, Color::FromRgb(0xffd23c));
    float scale = PixelFont::FitScale(title, kFaceWidth - 20, 2.0f);
    PixelFont::DrawOutlined(c, title, 64, 60, scale, Color::White(), Darker(color, 0.6f),
                            PixelFont::Align::Center);
  });
}

// The function is copied into the lambda and called at painting time, so it must hold a callable
// and whatever it refers to must still be alive then. A null result leaves just the gradient and
// border.
TexturePtr CharacterPoster(const std::string& portraitName, std::function<TexturePtr()> portrait,
                           Color color) {
  return Texture::Deferred("Poster " + portraitName, kFaceWidth, kFaceHeight, [=](Texture& t) {
    Canvas c(t);
    c.VerticalGradient(0, 0, kFaceWidth, kFaceHeight, Lighter(color, 0.5f), color);
    if (TexturePtr shown = portrait()) c.Draw(*shown);
    c.StrokeRoundRect(0, 0, kFaceWidth, kFaceHeight, kRadius, 4, Darker(color, 0.4f));
  });
}

TexturePtr Banner(const RarityLook& look) {
  return Texture::Deferred("Banner", kFaceWidth, kFaceHeight / 4, [=](Texture& t) {
    Canvas c(t);
    // The texture is 44 pixels high; the strip fills y = 6 to 38, leaving 6 transparent pixels
    // above and below.
    c.FillRoundRect(0, 6, kFaceWidth, kFaceHeight / 4.0f - 12, 6, look.frame);
    c.FillRoundRect(3, 9, kFaceWidth - 6, kFaceHeight / 4.0f - 18, 5,
                    Lighter(look.backgroundBottom, 0.2f));
  });
}

// The lambda holds its own copy of the pointer list, so later changes to the caller's vector have
// no effect.
TexturePtr Flatten(const std::vector<TexturePtr>& layers, const std::string& name) {
  return Texture::Deferred(name, kFaceWidth, kFaceHeight,
                           [=](Texture& t) { DrawLayers(t, layers); });
}

// Paints in list order, so the last layer ends up on top; null entries are skipped. The target's
// pixels must already be allocated, since Canvas takes their address once when it is built.
void DrawLayers(Texture& into, const std::vector<TexturePtr>& layers) {
  Canvas c(into);
  for (const auto& layer : layers)
    if (layer) c.Draw(*layer);
}

}  // namespace deckrunner::card_art
