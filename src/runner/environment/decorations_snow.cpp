/*
 * Fills in the snow theme: two sizes of pine from one function, a snowman, an ice rock and a
 * mound. White shapes are laid over darker ones and must stand slightly proud of them, or the snow
 * would vanish inside. SnowyPine works this out from the size of each tier, while the other
 * templates have it written into their numbers.
 */
#include "runner/environment/decoration_sets.h"

namespace deckrunner {
namespace {

using engine::Color;

// A pine in three tiers, each with a cap of snow a little wider than the needles beneath it.
ObjectTemplate SnowyPine(const DecorationMeshes& m, const std::string& name, float size) {
  engine::MaterialPtr needles = Paint(name, Color::FromRgb(0x2d5c48));
  engine::MaterialPtr snow = Paint(name + " Snow", Color::FromRgb(0xf7fbff));
  std::vector<Shape> shapes{{"Trunk",
                             m.cylinder,
                             Paint(name + " Trunk", Color::FromRgb(0x5a3f2a)),
                             {{0, size, 0}, {0.5f * size, 2 * size, 0.5f * size}}}};
  // Centre height, width and height of each tier, before scaling. The tiers overlap (1.5 to 4.5,
  // 3.3 to 5.9, 4.9 to 7.1) and the lowest hides the trunk's end at 2. Pine in
  // decorations_woods.cpp has the same figures, so change both to keep the trees alike.
  const float tiers[3][3] = {{3, 3.4f, 3}, {4.6f, 2.6f, 2.6f}, {6, 1.8f, 2.2f}};
  for (const auto& tier : tiers) {
    const float y = tier[0] * size, width = tier[1] * size, height = tier[2] * size;
    shapes.push_back({"Needles", m.cone, needles, {{0, y, 0}, {width, height, width}}});
    const float capHeight = 0.45f * height;
    // The cap lines up with the tier's tip and is then raised by 0.02. For the lowest tier at size
    // 1 it is 1.35 tall and ends at 4.52, over needles ending at 4.5. At 0.5 of the width for 0.45
    // of the height it flares more than the needles, so it covers them all the way round.
    shapes.push_back({"Snow",
                      m.cone,
                      snow,
                      {{0, y + height / 2 - capHeight / 2 + 0.02f, 0},
                       {0.5f * width, capHeight, 0.5f * width}}});
  }
  return Assembly(name, std::move(shapes));
}

}  // namespace

void AddSnowDecorations(DecorationLibrary& library, const DecorationMeshes& m) {
  library["snow_ground"] = GroundBackdrop(m, "Snowfield", Color::FromRgb(0xf1f6fb), -0.3f);
  library["snowy_pine"] = SnowyPine(m, "Snowy Pine", 1);
  library["snowy_pine_tall"] = SnowyPine(m, "Tall Snowy Pine", 1.5f);

  // Shared by the snowman, the ice rock and the mound.
  engine::MaterialPtr snow = Paint("Snowman Snow", Color::FromRgb(0xfbfdff));
  // Used for the eyes and the hat. The face is on the negative z side: the nose cone is turned -90
  // degrees about x to point that way, with its wide end sunk in the head.
  engine::MaterialPtr coal = Paint("Coal", Color::FromRgb(0x1d1d22));
  // The snowman looks down the road, at the runner coming towards it.
  library["snowman"] =
      Assembly("Snowman", {{"Base", m.sphere, snow, {{0, 1.0f, 0}, {2.1f, 2, 2.1f}}},
                           {"Middle", m.sphere, snow, {{0, 2.5f, 0}, {1.55f, 1.5f, 1.55f}}},
                           {"Head", m.sphere, snow, {{0, 3.55f, 0}, {1.05f, 1.05f, 1.05f}}},
                           {"Scarf",
                            m.cylinder,
                            Paint("Scarf", Color::FromRgb(0xd83a3a)),
                            {{0, 3.05f, 0}, {1.15f, 0.22f, 1.15f}}},
                           {"Eye", m.sphere, coal, {{-0.2f, 3.7f, -0.46f}, {0.13f, 0.13f, 0.13f}}},
                           {"Eye", m.sphere, coal, {{0.2f, 3.7f, -0.46f}, {0.13f, 0.13f, 0.13f}}},
                           {"Nose",
                            m.cone,
                            Paint("Carrot", Color::FromRgb(0xf08a24)),
                            {{0, 3.52f, -0.72f}, {0.18f, 0.55f, 0.18f}, {-90, 0, 0}}},
                           {"Hat Brim", m.cylinder, coal, {{0, 4.0f, 0}, {1.1f, 0.08f, 1.1f}}},
                           {"Hat", m.cylinder, coal, {{0, 4.35f, 0}, {0.7f, 0.7f, 0.7f}}}});

  // The ice ends at 1.4 and its snow at 1.5, so a thin cap shows on top.
  library["ice_rock"] =
      Assembly("Ice Rock", {{"Ice",
                             m.sphere,
                             Paint("Ice", Color::FromRgb(0xbfe3f2)),
                             {{0, 0.5f, 0}, {2.6f, 1.8f, 2.2f}}},
                            {"Snow", m.sphere, snow, {{0, 1.2f, 0}, {2, 0.6f, 1.7f}}}});
  library["snow_mound"] =
      Assembly("Snow Mound", {{"Snow", m.sphere, snow, {{0, -0.2f, 0}, {5, 2, 4}}}});
}

}  // namespace deckrunner
