/*
 * Fills in the cloud theme, where everything but the backdrop is a cloud made of balls.
 * AddCloudDecorations lists the puffs of each cloud and Cloud turns them into sphere shapes that
 * share one soft material, so a new cloud needs only a name, a colour and a list.
 */
#include "runner/environment/decoration_sets.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec3;

// The centre, measured from the cloud's root, and the width. The height comes out as 0.8 of the
// width: a puff of size 4 is 3.2 tall, so puffs set above one another must be closer than puffs
// side by side.
struct Puff {
  Vec3 at;
  float size;
};

// A cloud: overlapping balls, a little squashed so that the cloud is wider than it is tall.
ObjectTemplate Cloud(const DecorationMeshes& m, const std::string& name, Color colour,
                     std::initializer_list<Puff> puffs) {
  engine::MaterialPtr material = SoftPaint(name, colour, 0.35f);
  std::vector<Shape> shapes;
  for (const Puff& p : puffs)
    shapes.push_back({"Puff", m.sphere, material, {p.at, {p.size, p.size * 0.8f, p.size}}});
  return Assembly(name, std::move(shapes));
}

}  // namespace

void AddCloudDecorations(DecorationLibrary& library, const DecorationMeshes& m) {
  // Far lower than the other themes' ground, so there is open air beneath the course.
  library["cloud_sea"] = GroundBackdrop(m, "Cloud Sea", Color::FromRgb(0xcfdcf2), -18);
  const Color white = Color::FromRgb(0xffffff);
  library["cloud_puff"] = Cloud(m, "Cloud Puff", white,
                                {{{0, 0, 0}, 4},
                                 {{2.3f, -0.5f, 0.3f}, 3},
                                 {{-2.2f, -0.6f, -0.2f}, 3.2f},
                                 {{0.8f, 1.3f, -0.4f}, 2.6f}});
  // Strung out along z, the way the road runs, from about -5.5 to 7.2.
  library["cloud_long"] = Cloud(m, "Long Cloud", white,
                                {{{0, 0, -4}, 3},
                                 {{0.4f, 0.5f, -1.5f}, 3.6f},
                                 {{-0.3f, 0.8f, 1.2f}, 4},
                                 {{0.2f, 0.2f, 3.8f}, 3.2f},
                                 {{0, -0.4f, 6}, 2.4f}});
  // Three shrinking puffs climb to about 5.8, and two more broaden the foot.
  library["cloud_tower"] = Cloud(m, "Cloud Tower", white,
                                 {{{0, 0, 0}, 4},
                                  {{0.5f, 2.6f, 0.2f}, 3.2f},
                                  {{-0.3f, 4.8f, -0.3f}, 2.4f},
                                  {{2.3f, -0.7f, 0}, 2.6f},
                                  {{-2.4f, -0.6f, 0.4f}, 2.7f}});
  library["cloud_pink"] =
      Cloud(m, "Pink Cloud", Color::FromRgb(0xffdcec),
            {{{0, 0, 0}, 3.4f}, {{1.9f, -0.3f, 0.5f}, 2.6f}, {{-1.8f, -0.4f, -0.3f}, 2.4f}});
  library["cloud_small"] =
      Cloud(m, "Small Cloud", Color::FromRgb(0xeef4ff),
            {{{0, 0, 0}, 2.2f}, {{1.2f, -0.2f, 0}, 1.6f}, {{-1.1f, -0.3f, 0.2f}, 1.5f}});
}

}  // namespace deckrunner
