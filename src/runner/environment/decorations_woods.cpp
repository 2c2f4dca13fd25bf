/*
 * Fills in two themes, the forest and the bamboo wood, which share this file's helpers and little
 * else. Bamboo and Pine turn a few numbers into a full list of shapes, and NodedStalk paints the
 * rings on a bamboo stalk as a small repeating texture instead of adding geometry for them. The
 * remaining plants and the stone lantern are written out part by part. Leaves and crowns overlap
 * the stems that carry them, so that no cut end is seen.
 */
#include <cmath>
#include <memory>

#include "platform/render/texture.h"
#include "runner/environment/decoration_sets.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec3;

constexpr int kStripePixels = 16;

// A stalk colour with a darker node band, repeated `nodes` times up the stalk.
engine::MaterialPtr NodedStalk(const std::string& name, Color stalk, Color node, int nodes) {
  // Holds a single segment of the stalk. Two pixels are wide enough because the picture does not
  // vary across, and the node takes 2 of the 16 rows, an eighth of each segment.
  auto picture = std::make_shared<engine::Texture>(name, 2, kStripePixels, stalk);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) picture->SetPixel(x, y, node);
  auto material = std::make_shared<engine::Material>(name, "Standard");
  material->mainTexture = picture;
  // Repeats the segment along the stalk, so a taller stalk gets more nodes rather than stretched
  // ones.
  material->mainTextureScale = {1, static_cast<float>(nodes)};
  return material;
}

// A positive lean moves the top towards negative x.
struct Stalk {
  float x, z;
  float lean;  // degrees, about the road's axis
};

// A clump of bamboo: stalks of one height with leaf sprays at their tops.
ObjectTemplate Bamboo(const DecorationMeshes& m, const std::string& name, float height,
                      std::initializer_list<Stalk> stalks) {
  // About one node every 1.4 units, rounded down to a whole number so that the pattern ends on a
  // full segment: a height of 9 gives 6 nodes, 1.5 apart. A height below 1.4 would give none and a
  // texture scale of zero, so keep stalks taller than that.
  const int nodes = static_cast<int>(height / 1.4f);
  engine::MaterialPtr stalk =
      NodedStalk(name, Color::FromRgb(0x93c451), Color::FromRgb(0x5f8a34), nodes);
  engine::MaterialPtr leaves = Paint(name + " Leaves", Color::FromRgb(0x4f9e3a));
  std::vector<Shape> shapes;
  for (const Stalk& s : stalks) {
    // The stalk leans about its foot: its middle and top move over with the lean.
    const float radians = s.lean * engine::kDeg2Rad;
    // The direction of the stalk after turning by the lean about z. It has to agree with the
    // rotation given to the shape below, or the leaves would part from the stalk.
    const Vec3 up{-std::sin(radians), std::cos(radians), 0};
    const Vec3 foot{s.x, 0, s.z};
    // A shape turns about its centre, so the centre is placed half the height along the leaning
    // direction to keep the foot on its spot. With height 9 and a lean of 6 degrees the centre
    // moves by 0.47 and the top by 0.94; without the shift the foot would slide sideways by 0.47
    // instead.
    shapes.push_back({"Stalk",
                      m.cylinder,
                      stalk,
                      {foot + up * (height / 2), {0.32f, height, 0.32f}, {0, 0, s.lean}}});
    const Vec3 top = foot + up * height;
    // The sprays are set off from the leaning top by fixed amounts that do not grow with the
    // height, and tilt to opposite sides. At 0.25 thick they read as flat leaves.
    shapes.push_back({"Leaves",
                      m.sphere,
                      leaves,
                      {top + Vec3{0.5f, -0.6f, 0}, {1.9f, 0.25f, 0.7f}, {0, 20, -25}}});
    shapes.push_back({"Leaves",
                      m.sphere,
                      leaves,
                      {top + Vec3{-0.5f, -1.1f, 0.2f}, {1.8f, 0.25f, 0.7f}, {0, -30, 25}}});
  }
  return Assembly(name, std::move(shapes));
}

// All measures scale with `size`, and the trunk's centre at `size` with a height of twice that
// keeps its foot at 0. The needles start at 1.5 times the size, below the trunk's end at 2, and
// the tree is 7.1 times the size tall: 10.65 for a size of 1.5.
ObjectTemplate Pine(const DecorationMeshes& m, const std::string& name, float size, Color needles,
                    Color trunk) {
  engine::MaterialPtr green = Paint(name, needles);
  return Assembly(
      name,
      {{"Trunk",
        m.cylinder,
        Paint(name + " Trunk", trunk),
        {{0, size, 0}, {0.5f * size, 2 * size, 0.5f * size}}},
       {"Needles", m.cone, green, {{0, 3 * size, 0}, {3.4f * size, 3 * size, 3.4f * size}}},
       {"Needles", m.cone, green, {{0, 4.6f * size, 0}, {2.6f * size, 2.6f * size, 2.6f * size}}},
       {"Needles", m.cone, green, {{0, 6 * size, 0}, {1.8f * size, 2.2f * size, 1.8f * size}}}});
}

}  // namespace

void AddForestDecorations(DecorationLibrary& library, const DecorationMeshes& m) {
  library["forest_ground"] = GroundBackdrop(m, "Forest Ground", Color::FromRgb(0x5e9a40), -0.3f);

  const Color bark = Color::FromRgb(0x6b4a2b);
  engine::MaterialPtr oakLeaves = Paint("Oak Leaves", Color::FromRgb(0x3f8f3a));
  // The trunk ends at 3.2, inside the main crown, which starts at 2.8. The smaller crowns are set
  // off to the sides and above to break up the round outline.
  library["oak"] = Assembly(
      "Oak", {{"Trunk", m.cylinder, Paint("Oak Trunk", bark), {{0, 1.6f, 0}, {0.7f, 3.2f, 0.7f}}},
              {"Crown", m.sphere, oakLeaves, {{0, 4.3f, 0}, {3.4f, 3, 3.4f}}},
              {"Crown", m.sphere, oakLeaves, {{1.2f, 3.6f, 0.3f}, {2.3f, 2, 2.3f}}},
              {"Crown", m.sphere, oakLeaves, {{-1.1f, 3.7f, -0.2f}, {2.4f, 2.1f, 2.4f}}},
              {"Crown", m.sphere, oakLeaves, {{0.2f, 5.4f, 0.1f}, {2.1f, 1.9f, 2.1f}}}});
  library["pine"] = Pine(m, "Pine", 1, Color::FromRgb(0x2f6b3a), bark);
  library["tall_pine"] = Pine(m, "Tall Pine", 1.5f, Color::FromRgb(0x285f35), bark);

  engine::MaterialPtr birchLeaves = Paint("Birch Leaves", Color::FromRgb(0x8cc450));
  // The trunk reaches 5.2, well into a crown that starts at 4, so the crown can move up by about a
  // unit before the two part.
  library["birch"] = Assembly(
      "Birch", {{"Trunk",
                 m.cylinder,
                 Paint("Birch Trunk", Color::FromRgb(0xece8dc)),
                 {{0, 2.6f, 0}, {0.45f, 5.2f, 0.45f}}},
                {"Crown", m.sphere, birchLeaves, {{0, 5.6f, 0}, {2.4f, 3.2f, 2.4f}}},
                {"Crown", m.sphere, birchLeaves, {{0.7f, 4.6f, 0.2f}, {1.6f, 1.8f, 1.6f}}}});

  engine::MaterialPtr bush = Paint("Bush", Color::FromRgb(0x4c963a));
  library["bush"] =
      Assembly("Bush", {{"Leaves", m.sphere, bush, {{0, 0.6f, 0}, {2.2f, 1.6f, 2.2f}}},
                        {"Leaves", m.sphere, bush, {{1.3f, 0.4f, 0.4f}, {1.5f, 1.1f, 1.5f}}},
                        {"Berries",
                         m.sphere,
                         Paint("Berries", Color::FromRgb(0xd7263d)),
                         {{-0.5f, 1.2f, -0.7f}, {0.35f, 0.35f, 0.35f}}}});

  // The spot is flattened and set into the curve of the cap, so only its upper part shows.
  library["mushroom"] = Assembly("Mushroom", {{"Stem",
                                               m.cylinder,
                                               Paint("Mushroom Stem", Color::FromRgb(0xf3ead6)),
                                               {{0, 0.6f, 0}, {0.6f, 1.2f, 0.6f}}},
                                              {"Cap",
                                               m.sphere,
                                               Paint("Mushroom Cap", Color::FromRgb(0xd8362f)),
                                               {{0, 1.25f, 0}, {2, 1, 2}}},
                                              {"Spot",
                                               m.sphere,
                                               Paint("Mushroom Spot", Color::White()),
                                               {{0.4f, 1.65f, -0.3f}, {0.35f, 0.2f, 0.35f}}}});
}

void AddBambooDecorations(DecorationLibrary& library, const DecorationMeshes& m) {
  library["bamboo_ground"] = GroundBackdrop(m, "Bamboo Ground", Color::FromRgb(0x7c9f52), -0.3f);
  // Each stalk gives x, z and then its lean. The leans differ in size and direction so that the
  // stalks fan out instead of standing parallel.
  library["bamboo_clump"] = Bamboo(
      m, "Bamboo Clump", 9, {{0, 0, 4}, {0.9f, 0.5f, -3}, {-0.7f, 0.8f, 6}, {0.3f, -0.9f, -5}});
  library["bamboo_tall"] =
      Bamboo(m, "Tall Bamboo", 13, {{0, 0, 2}, {1, 0.3f, -4}, {-0.9f, -0.4f, 5}});
  library["bamboo_pair"] = Bamboo(m, "Bamboo Pair", 7, {{0, 0, -6}, {0.8f, 0.2f, 7}});
  library["bamboo_grove"] = Bamboo(m, "Bamboo Grove", 11,
                                   {{0, 0, 1},
                                    {1.2f, 0.4f, -5},
                                    {-1.1f, 0.6f, 6},
                                    {0.4f, -1.2f, -2},
                                    {-0.5f, -0.9f, 4},
                                    {1.5f, -0.8f, 8}});

  engine::MaterialPtr stone = Paint("Lantern Stone", Color::FromRgb(0x9b9d98));
  // The light fills the space between the post's end at 1.75 and the roof's start at 2.45, so
  // changing its height means moving the roof as well.
  library["stone_lantern"] =
      Assembly("Stone Lantern", {{"Base", m.box, stone, {{0, 0.25f, 0}, {1.2f, 0.5f, 1.2f}}},
                                 {"Post", m.cylinder, stone, {{0, 1.1f, 0}, {0.5f, 1.3f, 0.5f}}},
                                 {"Light",
                                  m.box,
                                  Glowing("Lantern Light", Color::FromRgb(0xffd98a)),
                                  {{0, 2.1f, 0}, {0.8f, 0.7f, 0.8f}}},
                                 {"Roof", m.cone, stone, {{0, 2.85f, 0}, {1.8f, 0.8f, 1.8f}}}});
}

}  // namespace deckrunner
