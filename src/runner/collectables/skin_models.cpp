/*
 * Builds the models that show a hand skin or a card-back skin, using primitive shapes coloured
 * from the look. The hand is a root node with its cuff, palm, fingers and thumb as children, while
 * the card is one thin box. The card's picture is painted pixel by pixel in layers, where a later
 * layer covers an earlier one: pattern, round emblem, border. CardBackPicture keeps each painted
 * picture, so cards of the same look share one texture.
 */
#include "runner/collectables/skin_models.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "runner/gates/model_kit.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec3;
using Pattern = CardBackSkinLook::Pattern;
using namespace model_kit;

// Close to the proportions of the card model: 64 / 88 is 0.727 and its 0.6 / 0.82 is 0.732.
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 88;
constexpr int kBorder = 4;

Color Mix(Color a, Color b, float t) {
  return engine::Lerp(a, b, t);
}

// True where the pattern colour is mixed into the base. Expects pixel coordinates from 0 up; a
// style without a case leaves the card plain.
bool PatternAt(Pattern style, int x, int y) {
  switch (style) {
    case Pattern::Stripes:
      // Diagonal bands 6 pixels wide: x + y from 0 to 5 is painted, 6 to 11 is not.
      return ((x + y) / 6) % 2 == 0;
    case Pattern::Dots: {
      // Offsets from the middle of a 12-pixel cell; the dot has a radius of 3.
      const int cx = (x % 12) - 6, cy = (y % 12) - 6;
      return cx * cx + cy * cy <= 9;
    }
    case Pattern::Diamonds:
      return (std::abs((x % 16) - 8) + std::abs((y % 16) - 8)) <= 4;
    case Pattern::Checks:
      return ((x / 8) + (y / 8)) % 2 == 0;
    case Pattern::Waves:
      // Four of every ten rows, shifted up or down by at most 3. The value is negative only in
      // rows 0 to 2, which the border covers.
      return static_cast<int>(std::floor(y + 3.0f * std::sin(static_cast<float>(x) * 0.35f))) % 10 <
             4;
    case Pattern::Stars: {
      // A small four-pointed star in a few fixed cells.
      const int cell = ((x / 16) * 7 + (y / 16) * 3) % 4;
      const int cx = std::abs((x % 16) - 8), cy = std::abs((y % 16) - 8);
      // Cell value 0 stays empty, which leaves one gap in each row of four cells. The star has
      // arms of 4 pixels and a 3 by 3 core.
      return cell != 0 && ((cx == 0 && cy <= 4) || (cy == 0 && cx <= 4) || (cx <= 1 && cy <= 1));
    }
  }
  return false;
}

engine::TexturePtr Paint(const CardBackSkinLook& look) {
  auto picture = std::make_shared<engine::Texture>("Card Back " + look.name, kPictureWidth,
                                                   kPictureHeight, look.base);
  const float cx = kPictureWidth / 2.0f, cy = kPictureHeight / 2.0f;
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const bool border = x < kBorder || y < kBorder || x >= kPictureWidth - kBorder ||
                          y >= kPictureHeight - kBorder;
      // Distance from the centre in units of 14 pixels, the emblem's radius. The half pixel keeps
      // it symmetric: columns 31 and 32 lie at -0.5 and +0.5 pixels.
      const float dx = (x + 0.5f - cx) / 14.0f, dy = (y + 0.5f - cy) / 14.0f;
      const float emblem = dx * dx + dy * dy;
      Color c = look.base;
      if (PatternAt(look.style, x, y)) c = Mix(look.base, look.pattern, 0.55f);
      // The rim starts at the square root of 0.7, about 11.7 pixels out; inside it the disc is a
      // faint mix.
      if (emblem <= 1.0f) c = emblem >= 0.7f ? look.pattern : Mix(look.base, look.pattern, 0.25f);
      if (border) c = look.pattern;
      picture->SetPixel(x, y, c);
    }
  return picture;
}

}  // namespace

engine::TexturePtr CardBackPicture(const CardBackSkinLook& look) {
  using Key = std::tuple<std::string, float, float, float, float, float, float, int>;
  static std::map<Key, engine::TexturePtr> painted;
  // The name belongs to the key because it also goes into the texture's name.
  const Key key{look.name,      look.base.r,    look.base.g,    look.base.b,
                look.pattern.r, look.pattern.g, look.pattern.b, static_cast<int>(look.style)};
  // A new key gets a null entry, and the reference lets the painted picture be stored in place
  // without a second lookup.
  engine::TexturePtr& picture = painted[key];
  if (!picture) picture = Paint(look);
  return picture;
}

engine::GameObject& HandSkinModel(engine::World& world, engine::Transform& parent,
                                  const HandSkinLook& look) {
  engine::GameObject& hand = Node(world, "Hand Skin " + look.name, &parent);
  engine::Transform& root = hand.transform();
  auto skin =
      look.glow > 0 ? Glowing("Hand Skin", look.skin, look.glow) : Lit("Hand Skin", look.skin);
  auto cuff = Lit("Hand Cuff", look.cuff);
  Part(world, "Cuff", root, UnitCylinder(), cuff, {0, 0.05f, 0}, {0.36f, 0.18f, 0.3f});
  Part(world, "Palm", root, UnitBox(), skin, {0, 0.34f, 0}, {0.4f, 0.4f, 0.15f});
  const float fingerX[4] = {-0.145f, -0.05f, 0.05f, 0.145f};
  const float fingerLength[4] = {0.22f, 0.28f, 0.3f, 0.26f};
  for (int f = 0; f < 4; ++f) {
    const float length = fingerLength[f];
    // Fingers start at 0.54, the top edge of the palm (0.34 + 0.2). The third one, 0.3 long, has
    // its middle at 0.69 and its tip at 0.84.
    const float y = 0.54f + length / 2;
    Part(world, "Finger " + std::to_string(f + 1), root, UnitCylinder(), skin, {fingerX[f], y, 0},
         {0.085f, length, 0.085f});
    Part(world, "Fingertip " + std::to_string(f + 1), root, UnitSphere(), skin,
         {fingerX[f], y + length / 2, 0}, Vec3::One() * 0.085f);
  }
  Part(world, "Thumb", root, UnitCylinder(), skin, {-0.26f, 0.36f, -0.02f}, {0.1f, 0.24f, 0.1f},
       {0, 0, 40});
  // Matches the upper end of the tilted thumb: half its length, 0.12, turned by 40 degrees moves
  // about 0.077 left and 0.092 up. Changing the thumb's length or angle means moving this too.
  Part(world, "Thumb Tip", root, UnitSphere(), skin, {-0.335f, 0.45f, -0.02f}, Vec3::One() * 0.1f);
  return hand;
}

engine::GameObject& CardBackSkinModel(engine::World& world, engine::Transform& parent,
                                      const CardBackSkinLook& look) {
  auto material = Lit("Card Back " + look.name, Color::White());
  material->mainTexture = CardBackPicture(look);
  return Part(world, "Card Back Skin " + look.name, parent, UnitBox(), material, {},
              {0.6f, 0.82f, 0.03f});
}

}  // namespace deckrunner
