/*
 * Fills in the sea theme: the water, two buoys, two sailboats, an islet and a lighthouse. Buoy and
 * Boat each hold one fixed shape and take a name and colours, so a variant is a single call, while
 * the islet and the lighthouse are written out in place and share one rock material. Parts are
 * stacked by their centres, so a part that changes height has to be moved along with those above
 * it.
 */
#include "runner/environment/decoration_sets.h"

namespace deckrunner {
namespace {

using engine::Color;

// The name also prefixes the band and lamp materials, so each buoy's materials are named apart.
// The parts overlap a little, as with the float ending at 0.9 and the band starting at 0.85, which
// keeps gaps from showing.
ObjectTemplate Buoy(const DecorationMeshes& m, const std::string& name, Color body) {
  engine::MaterialPtr paint = Paint(name, body);
  return Assembly(name, {{"Float", m.cylinder, paint, {{0, 0.3f, 0}, {1.1f, 1.2f, 1.1f}}},
                         {"Band",
                          m.cylinder,
                          Paint(name + " Band", Color::White()),
                          {{0, 1.0f, 0}, {0.8f, 0.3f, 0.8f}}},
                         {"Top", m.cone, paint, {{0, 1.6f, 0}, {0.8f, 1, 0.8f}}},
                         {"Lamp",
                          m.sphere,
                          Glowing(name + " Lamp", Color::FromRgb(0xfff3a0)),
                          {{0, 2.2f, 0}, {0.35f, 0.35f, 0.35f}}}});
}

// The bow is a square block turned 45 degrees: its diagonal, 1.27 times 1.414, is about the hull's
// width of 1.8, so the corner forms a point as wide as the hull. A new hull width needs a new bow
// size. The stripe is 0.05 larger than the hull in width and length, so its faces stand clear of
// the hull's instead of lying in the same plane.
ObjectTemplate Boat(const DecorationMeshes& m, const std::string& name, Color hull, Color sail) {
  engine::MaterialPtr sailCloth = Paint(name + " Sail", sail);
  return Assembly(
      name,
      {{"Hull", m.box, Paint(name, hull), {{0, 0.35f, 0}, {1.8f, 1.0f, 5}}},
       {"Keel Stripe",
        m.box,
        Paint(name + " Stripe", Color::FromRgb(0x24497a)),
        {{0, -0.05f, 0}, {1.85f, 0.25f, 5.05f}}},
       {"Bow", m.box, Paint(name, hull), {{0, 0.35f, 2.6f}, {1.27f, 1.0f, 1.27f}, {0, 45, 0}}},
       {"Cabin",
        m.box,
        Paint(name + " Cabin", Color::FromRgb(0xd7c6a3)),
        {{0, 1.2f, -1.3f}, {1.3f, 0.8f, 1.6f}}},
       {"Mast",
        m.cylinder,
        Paint(name + " Mast", Color::FromRgb(0x8a6a48)),
        {{0, 3.8f, 0.4f}, {0.16f, 6, 0.16f}}},
       {"Mainsail", m.box, sailCloth, {{0, 3.9f, -0.6f}, {0.06f, 4.6f, 2.1f}}},
       {"Jib", m.box, sailCloth, {{0, 3.2f, 1.6f}, {0.06f, 3.2f, 1.4f}, {-12, 0, 0}}}});
}

}  // namespace

void AddSeaDecorations(DecorationLibrary& library, const DecorationMeshes& m) {
  library["sea_water"] = GroundBackdrop(m, "Sea Water", Color::FromRgb(0x2b7fc1), -0.6f);
  library["buoy_red"] = Buoy(m, "Red Buoy", Color::FromRgb(0xe0392e));
  library["buoy_yellow"] = Buoy(m, "Yellow Buoy", Color::FromRgb(0xf5c22f));
  library["sailboat"] = Boat(m, "Sailboat", Color::FromRgb(0xf4f1ea), Color::FromRgb(0xfffaf0));
  // The red is the sail's; the hull is blue.
  library["red_sailboat"] =
      Boat(m, "Red Sailboat", Color::FromRgb(0x3a6fa8), Color::FromRgb(0xe8553f));

  // With the root at height 0 the rocks of both templates reach below the water's top at -0.6, so
  // they seem to rise out of the sea.
  engine::MaterialPtr rock = Paint("Sea Rock", Color::FromRgb(0x7b7e80));
  library["rock_islet"] =
      Assembly("Rock Islet", {{"Rock", m.sphere, rock, {{0, 0.2f, 0}, {4, 2.4f, 3.4f}}},
                              {"Rock", m.sphere, rock, {{1.8f, 0, 1}, {2.4f, 1.6f, 2.2f}}},
                              {"Moss",
                               m.sphere,
                               Paint("Sea Moss", Color::FromRgb(0x6f9a4a)),
                               {{-0.3f, 1.1f, -0.2f}, {2.4f, 0.7f, 2}}}});

  engine::MaterialPtr tower = Paint("Lighthouse", Color::White());
  engine::MaterialPtr stripe = Paint("Lighthouse Stripe", Color::FromRgb(0xe0342b));
  // From the tower's foot at 1.0, just inside the rock, the parts meet exactly at 4, 6, 8, 9.6 and
  // 10.6.
  library["lighthouse"] =
      Assembly("Lighthouse", {{"Rock", m.sphere, rock, {{0, 0, 0}, {5, 2.2f, 5}}},
                              {"Tower", m.cylinder, tower, {{0, 2.5f, 0}, {2.2f, 3, 2.2f}}},
                              {"Tower", m.cylinder, stripe, {{0, 5, 0}, {2, 2, 2}}},
                              {"Tower", m.cylinder, tower, {{0, 7, 0}, {1.8f, 2, 1.8f}}},
                              {"Tower", m.cylinder, stripe, {{0, 8.8f, 0}, {1.6f, 1.6f, 1.6f}}},
                              {"Lamp",
                               m.cylinder,
                               Glowing("Lighthouse Lamp", Color::FromRgb(0xfff2a8)),
                               {{0, 10.1f, 0}, {1.3f, 1, 1.3f}}},
                              {"Cap", m.cone, stripe, {{0, 11.1f, 0}, {1.9f, 1, 1.9f}}}});
}

}  // namespace deckrunner
