/*
 * Fills in the desert theme: a sand slab and a few rocks and cacti put together from simple
 * shapes. Each shape gives a name, a mesh, a material, then its centre, size and, where needed,
 * its rotation in degrees. Materials made once here are shared by several templates, so a new
 * cactus or sandstone colour changes them all.
 */
#include "runner/environment/decoration_sets.h"

namespace deckrunner {

using engine::Color;

void AddDesertDecorations(DecorationLibrary& library, const DecorationMeshes& m) {
  library["desert_ground"] = GroundBackdrop(m, "Desert Sand", Color::FromRgb(0xe3c27f), -0.3f);

  // Only the cap of the ball shows: it reaches from -1.8 to 0.8, and the sand's top is at -0.3.
  library["dune"] = Assembly("Dune", {{"Sand",
                                       m.sphere,
                                       Paint("Dune Sand", Color::FromRgb(0xebc97f)),
                                       {{0, -0.5f, 0}, {8, 2.6f, 11}}}});

  // The capsule sizes fit a mesh two units tall: a centre and a size of 2.2 stand the tall trunk
  // on 0 and end it at 4.4, just under the flower. The arms that go out are turned 90 degrees to
  // lie along x, and start inside the trunk so that no gap shows.
  engine::MaterialPtr cactus = Paint("Cactus", Color::FromRgb(0x3f8f4a));
  library["cactus_tall"] = Assembly(
      "Tall Cactus",
      {{"Trunk", m.capsule, cactus, {{0, 2.2f, 0}, {0.9f, 2.2f, 0.9f}}},
       {"Arm Out", m.capsule, cactus, {{0.8f, 2.2f, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 90}}},
       {"Arm Up", m.capsule, cactus, {{1.2f, 2.9f, 0}, {0.5f, 0.8f, 0.5f}}},
       {"Arm Out", m.capsule, cactus, {{-0.7f, 1.6f, 0}, {0.45f, 0.45f, 0.45f}, {0, 0, 90}}},
       {"Arm Up", m.capsule, cactus, {{-1.05f, 2.2f, 0}, {0.45f, 0.7f, 0.45f}}},
       {"Flower",
        m.sphere,
        Paint("Cactus Flower", Color::FromRgb(0xff5f8f)),
        {{0, 4.5f, 0}, {0.5f, 0.35f, 0.5f}}}});
  library["cactus_small"] =
      Assembly("Small Cactus",
               {{"Trunk", m.capsule, cactus, {{0, 1.1f, 0}, {0.8f, 1.1f, 0.8f}}},
                {"Arm Out", m.capsule, cactus, {{0.6f, 1.0f, 0}, {0.4f, 0.4f, 0.4f}, {0, 0, 90}}},
                {"Arm Up", m.capsule, cactus, {{0.9f, 1.45f, 0}, {0.4f, 0.55f, 0.4f}}}});

  engine::MaterialPtr sandstone = Paint("Sandstone", Color::FromRgb(0xc0744a));
  engine::MaterialPtr band = Paint("Sandstone Band", Color::FromRgb(0xd9956a));
  // The layers meet exactly, at heights 3 and 3.8, so a thicker layer means moving the ones above
  // it.
  library["mesa"] =
      Assembly("Mesa", {{"Rock", m.cylinder, sandstone, {{0, 1.5f, 0}, {7, 3, 6}}},
                        {"Band", m.cylinder, band, {{0, 3.4f, 0}, {6, 0.8f, 5.2f}}},
                        {"Top", m.cylinder, sandstone, {{0, 4.6f, 0}, {5.2f, 1.6f, 4.6f}}}});
  library["desert_rock"] =
      Assembly("Desert Rock", {{"Rock", m.sphere, sandstone, {{0, 0.4f, 0}, {2.6f, 1.6f, 2.2f}}},
                               {"Rock", m.sphere, band, {{1.3f, 0.2f, 0.6f}, {1.4f, 1, 1.3f}}}});
}

}  // namespace deckrunner
