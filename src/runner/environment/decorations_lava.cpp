/*
 * Fills in the lava theme from dark basalt shapes with glowing ones set into their surfaces. The
 * ground is the shared backdrop template wrapped in another that adds the rivers, while the other
 * entries go through Assembly. The glowing strips are placed by hand to break through the rock's
 * surface, so resizing a rock means placing its cracks again.
 */
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "runner/environment/decoration_sets.h"

namespace deckrunner {
namespace {

using engine::Color;

// The same length and centre as the backdrop slab in decoration_library.cpp, so that the rivers
// end where the ground does; change both together.
constexpr float kRiverLength = 800;
constexpr float kRiverCentreZ = 320;

}  // namespace

void AddLavaDecorations(DecorationLibrary& library, const DecorationMeshes& m) {
  engine::MaterialPtr basalt = Paint("Basalt", Color::FromRgb(0x3a2d2b));
  engine::MaterialPtr crack = Glowing("Lava Crack", Color::FromRgb(0xff7a1f));
  engine::MaterialPtr molten = Glowing("Molten Lava", Color::FromRgb(0xff5a12));

  // Dark ground with rivers of lava running beside the road on both sides.
  ObjectTemplate ground = GroundBackdrop(m, "Basalt Ground", Color::FromRgb(0x2e2422), -0.3f);
  engine::MeshPtr box = m.box;
  library["lava_fields"] = [ground, molten, box](engine::World& world,
                                                 engine::Transform* parent) -> engine::GameObject& {
    // The rivers hang under the slab's own root, so the whole ground is still one object to move
    // or put away.
    engine::GameObject& root = ground(world, parent);
    // Distance from the middle of the road, then width: the nearest river covers 3.6 to 4.8 on
    // either side.
    const float rivers[][2] = {{4.2f, 1.2f}, {12, 2.4f}, {23, 4}};
    for (const auto& river : rivers)
      for (float side : {1.0f, -1.0f})
        AddPart(world, root.transform(), "Lava River", box, molten,
                {{side * river[0], -0.28f, kRiverCentreZ}, {river[1], 0.02f, kRiverLength}});
    return root;
  };
  engine::MaterialPtr core = Glowing("Lava Core", Color::FromRgb(0xffc94a));

  // The rock's top is at 1.6 and the first crack spans 1.47 to 1.63, so just its upper edge stands
  // out.
  library["lava_rock"] =
      Assembly("Lava Rock",
               {{"Rock", m.sphere, basalt, {{0, 0.6f, 0}, {3.2f, 2, 2.8f}}},
                {"Crack", m.box, crack, {{0, 1.55f, 0}, {0.18f, 0.16f, 2.2f}, {0, 30, 0}}},
                {"Crack", m.box, crack, {{0.4f, 1.5f, 0.3f}, {0.14f, 0.14f, 1.3f}, {0, -50, 0}}},
                {"Crack", m.box, crack, {{-1.5f, 0.7f, 0}, {0.14f, 1.2f, 0.16f}, {0, 0, -25}}}});

  // The cone's side rises 6 over a radius of 1.3, a slope of about 12 degrees from upright, which
  // the first crack's tilt of -12 follows.
  library["lava_spire"] =
      Assembly("Lava Spire",
               {{"Spire", m.cone, basalt, {{0, 3, 0}, {2.6f, 6, 2.6f}}},
                {"Crack", m.box, crack, {{-0.75f, 2.2f, 0}, {0.14f, 2.6f, 0.16f}, {0, 0, -12}}},
                {"Crack", m.box, crack, {{0.55f, 3.2f, -0.3f}, {0.14f, 2, 0.16f}, {15, 0, 10}}}});

  // The hot spot ends at 0.13 and the lava at 0.1, so the brighter disc is not hidden in the pool.
  library["lava_pool"] = Assembly(
      "Lava Pool", {{"Lava", m.cylinder, molten, {{0, 0.05f, 0}, {5, 0.1f, 4}}},
                    {"Hot Spot", m.cylinder, core, {{0.4f, 0.08f, 0.2f}, {2.2f, 0.1f, 1.6f}}},
                    {"Rim", m.sphere, basalt, {{2.4f, 0.1f, 0.5f}, {1.6f, 0.9f, 1.4f}}},
                    {"Rim", m.sphere, basalt, {{-2.3f, 0.1f, -0.6f}, {1.4f, 0.8f, 1.8f}}}});

  library["ember_rock"] = Assembly(
      "Ember Rock", {{"Rock", m.sphere, basalt, {{0, 0.4f, 0}, {1.8f, 1.3f, 1.6f}}},
                     {"Ember", m.sphere, core, {{0.55f, 0.75f, -0.3f}, {0.7f, 0.6f, 0.7f}}}});

  // The crater ball, 1.5 wide, swallows the cone's tip. The flows tilt about both x and z because
  // they run down the slope between the two axes.
  library["volcano"] = Assembly(
      "Volcano", {{"Mountain", m.cone, basalt, {{0, 2.5f, 0}, {7, 5, 7}}},
                  {"Crater", m.sphere, molten, {{0, 4.6f, 0}, {1.5f, 1.1f, 1.5f}}},
                  {"Flow", m.box, crack, {{-1.1f, 3.1f, -0.9f}, {0.3f, 3.2f, 0.3f}, {-25, 0, -32}}},
                  {"Flow", m.box, crack, {{1.2f, 2.9f, -0.7f}, {0.28f, 3, 0.28f}, {-22, 0, 35}}}});
}

}  // namespace deckrunner
