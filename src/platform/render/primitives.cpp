/*
 * Builds simple solids and a layered card as indexed triangle lists. Flat shapes go through
 * AddQuad, which gives each face four vertices of its own; round ones sweep a profile around Y
 * with AddRevolution, and the cylinder closes its ends with AddDisc. These helpers append to the
 * mesh and offset their indices by the vertices already there, so several calls can build one
 * mesh. NewMesh has to size the submesh list first, because the helpers index straight into it.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::Primitives {
namespace {

// Adds one flat quad to a submesh. Corners go counter-clockwise as seen from the side the normal
// points to: a (uv 0,0), b (1,0), c (1,1), d (0,1).
void AddQuad(Mesh& m, int submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 uv0 = {0, 0},
             Vec2 uv1 = {1, 1}) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {normal, normal, normal, normal});
  m.uv.insert(m.uv.end(), {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}});
  auto& idx = m.submeshes[static_cast<std::size_t>(submesh)];
  // Two triangles share the diagonal from a to c. For the second quad of a mesh base is 4, giving
  // 4, 5, 6 and 4, 6, 7.
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Axis-aligned rectangle in a plane of constant z, seen from the side of `normalZ` (-1 or +1).
void AddFlatRect(Mesh& m, int submesh, float x0, float y0, float x1, float y1, float z,
                 float normalZ, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
  if (normalZ < 0)
    AddQuad(m, submesh, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, -1}, uv0, uv1);
  else  // seen from +Z, x runs the other way so the picture is not mirrored
    AddQuad(m, submesh, {x1, y0, z}, {x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {0, 0, 1}, uv0, uv1);
}

MeshPtr NewMesh(std::string name, int submeshes) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  m->submeshes.resize(static_cast<std::size_t>(submeshes));
  return m;
}

// Expects lo below hi on each axis; swapping one would turn the triangles against their fixed
// normals. Six separate faces make 24 vertices, so a corner carries three normals and the edges
// stay sharp.
void AddBox(Mesh& m, int submesh, Vec3 lo, Vec3 hi) {
  AddQuad(m, submesh, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
          {lo.x, hi.y, lo.z}, {0, 0, -1});
  AddQuad(m, submesh, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z},
          {hi.x, hi.y, hi.z}, {0, 0, 1});
  AddQuad(m, submesh, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z},
          {lo.x, hi.y, hi.z}, {-1, 0, 0});
  AddQuad(m, submesh, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z},
          {hi.x, hi.y, lo.z}, {1, 0, 0});
  AddQuad(m, submesh, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z},
          {lo.x, hi.y, hi.z}, {0, 1, 0});
  AddQuad(m, submesh, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z},
          {lo.x, lo.y, lo.z}, {0, -1, 0});
}

// A surface of revolution around Y from a profile of (radius, y, normal radial part, normal y)
// points, bottom to top.
struct ProfilePoint {
  // nr and ny need not be unit length, since AddRevolution normalises them; v is the texture
  // coordinate of the whole ring.
  float radius, y, nr, ny, v;
};
void AddRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  // The first column is repeated at the end so that u reaches 1 at the seam. Joining back to
  // column 0 would squeeze the whole picture backwards into the last segment.
  auto ring = static_cast<std::uint32_t>(segments + 1);
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments;
      float a = u * 2 * kPi;
      // Angle 0 faces -Z and a quarter turn faces +X, so a growing s runs rightwards as seen from
      // the front.
      float cx = std::sin(a), cz = -std::cos(a);
      m.vertices.push_back({p.radius * cx, p.y, p.radius * cz});
      m.normals.push_back(Vec3{p.nr * cx, p.ny, p.nr * cz}.Normalized());
      m.uv.push_back({u, p.v});
    }
  }
  auto& idx = m.submeshes[0];
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // With 24 segments ring is 25, so the first cell is a 0, b 1, c 26, d 25. That is
      // counter-clockwise from outside only while the profile runs bottom to top.
      std::uint32_t a = base + r * ring + s, b = a + 1, c = a + ring + 1, d = a + ring;
      idx.insert(idx.end(), {a, b, c, a, c, d});
    }
  }
}

// A fan around a centre vertex. The rim has its own vertices with a vertical normal, which keeps a
// hard edge where the disc meets a cylinder's side.
void AddDisc(Mesh& m, float radius, float y, float normalY, int segments) {
  auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({0, y, 0});
  m.normals.push_back({0, normalY, 0});
  m.uv.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = static_cast<float>(s) / segments * 2 * kPi;
    float cx = std::sin(a), cz = -std::cos(a);
    m.vertices.push_back({radius * cx, y, radius * cz});
    m.normals.push_back({0, normalY, 0});
    m.uv.push_back({0.5f + 0.5f * cx, 0.5f + 0.5f * cz});
  }
  auto& idx = m.submeshes[0];
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    std::uint32_t a = centre + 1 + s, b = a + 1;
    // Rim points run counter-clockwise as seen from above, so a disc facing down swaps two
    // corners.
    if (normalY > 0)
      idx.insert(idx.end(), {centre, a, b});
    else
      idx.insert(idx.end(), {centre, b, a});
  }
}

}  // namespace

MeshPtr Box(Vec3 size) {
  MeshPtr m = NewMesh("Box", 1);
  AddBox(*m, 0, size * -0.5f, size * 0.5f);
  return m;
}

MeshPtr Quad(Vec2 size) {
  MeshPtr m = NewMesh("Quad", 1);
  AddFlatRect(*m, 0, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, 0, -1);
  return m;
}

MeshPtr Card(float width, float height, float thickness) {
  MeshPtr m = NewMesh("Card", kCardSlotCount);
  const float hw = width / 2, hh = height / 2, ht = thickness / 2;
  // Layers in front of the body lie a hair apart so they draw over it without fighting.
  const float gap = std::max(thickness * 0.05f, 0.0005f);
  // The front faces -Z, so a layer nearer the viewer has a smaller z. With thickness 0.02 the gap
  // is 0.001: body at -0.01, overlay and frame at -0.011, shine at -0.012, the two plates at
  // -0.013.
  const float front = -ht;
  const float border = width * 0.06f;
  const float board = height * 0.16f;
  const float strip = height * 0.06f;

  AddFlatRect(*m, kCardBody, -hw, -hh, hw, hh, front, -1);
  // The art window: inside the frame, above the level board and below the rarity strip.
  const float ax0 = -hw + border, ax1 = hw - border;
  // On the default 1 x 1.4 card the window spans x -0.44 to 0.44 and y -0.476 to 0.556.
  const float ay0 = -hh + board, ay1 = hh - border - strip;
  // Window corners as fractions of the whole card, by default (0.06, 0.16) to about (0.94, 0.90),
  // so overlay and shine line up with the art on the body. Width and height must not be zero.
  const Vec2 uv0{(ax0 + hw) / width, (ay0 + hh) / height};
  const Vec2 uv1{(ax1 + hw) / width, (ay1 + hh) / height};
  AddFlatRect(*m, kCardOverlay, ax0, ay0, ax1, ay1, front - gap, -1, uv0, uv1);
  AddFlatRect(*m, kCardShine, ax0, ay0, ax1, ay1, front - 2 * gap, -1, uv0, uv1);
  // Frame: four bands around the art window, uv over the whole card.
  auto frameBand = [&](float x0, float y0, float x1, float y1) {
    AddFlatRect(*m, kCardFrame, x0, y0, x1, y1, front - gap, -1,
                {(x0 + hw) / width, (y0 + hh) / height}, {(x1 + hw) / width, (y1 + hh) / height});
  };
  // Top and bottom take the full width and the sides only the height between them, so no bands
  // overlap at their shared depth.
  frameBand(-hw, ay1, hw, hh);    // top
  frameBand(-hw, -hh, hw, ay0);   // bottom
  frameBand(-hw, ay0, ax0, ay1);  // left
  frameBand(ax1, ay0, hw, ay1);   // right
  AddFlatRect(*m, kCardBack, -hw, -hh, hw, hh, ht, 1);
  // The level and rarity plates lie over the bottom and top frame bands, outside the art window;
  // the larger offset keeps them in front of the frame. Each shows its whole texture, not a part
  // matched to the card.
  AddFlatRect(*m, kCardLevelBoard, ax0, -hh + border * 0.5f, ax1, ay0 - border * 0.25f,
              front - 3 * gap, -1);
  AddFlatRect(*m, kCardRarity, ax0, ay1 + border * 0.15f, ax1, ay1 + strip, front - 3 * gap, -1);
  // Edges: the four sides of the slab.
  AddQuad(*m, kCardEdge, {-hw, -hh, ht}, {-hw, -hh, -ht}, {-hw, hh, -ht}, {-hw, hh, ht},
          {-1, 0, 0});
  AddQuad(*m, kCardEdge, {hw, -hh, -ht}, {hw, -hh, ht}, {hw, hh, ht}, {hw, hh, -ht}, {1, 0, 0});
  AddQuad(*m, kCardEdge, {-hw, hh, -ht}, {hw, hh, -ht}, {hw, hh, ht}, {-hw, hh, ht}, {0, 1, 0});
  AddQuad(*m, kCardEdge, {-hw, -hh, ht}, {hw, -hh, ht}, {hw, -hh, -ht}, {-hw, -hh, -ht},
          {0, -1, 0});
  return m;
}

MeshPtr Cylinder(float radius, float height, int segments) {
  // Fewer than three sides would enclose no volume.
  segments = std::max(3, segments);
  MeshPtr m = NewMesh("Cylinder", 1);
  float hh = height / 2;
  AddRevolution(*m, {{radius, -hh, 1, 0, 0}, {radius, hh, 1, 0, 1}}, segments);
  AddDisc(*m, radius, hh, 1, segments);
  AddDisc(*m, radius, -hh, -1, segments);
  return m;
}

MeshPtr Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  // A single ring would leave just the two poles, both of radius zero, and so no surface.
  rings = std::max(2, rings);
  MeshPtr m = NewMesh("Sphere", 1);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / rings;
    // Latitude from the bottom pole to the top one: with 16 rings, r = 4 is -45 degrees and r = 8
    // the equator.
    float phi = -kPi / 2 + t * kPi;
    float c = std::cos(phi), s = std::sin(phi);
    // At the poles the radial normal part vanishes; keep a tiny one so normals stay defined.
    profile.push_back({radius * std::max(c, 0.0f), radius * s, std::max(c, 1e-4f), s, t});
  }
  AddRevolution(*m, profile, segments);
  return m;
}

MeshPtr Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  MeshPtr m = NewMesh("Capsule", 1);
  // Half the length of the straight part, 2 / 2 - 0.5 = 0.5 by default. A height under twice the
  // radius leaves 0, and the shape becomes a plain sphere of that radius.
  float tube = std::max(0.0f, height / 2 - radius);
  std::vector<ProfilePoint> profile;
  // v follows y, not the ring number, so the tube gets its fair share of the picture: at height 2,
  // y = -0.5 gives 0.25.
  auto v = [&](float y) { return height > 0 ? (y + height / 2) / height : 0.5f; };
  for (int r = 0; r <= rings; ++r) {
    float phi = -kPi / 2 + static_cast<float>(r) / rings * (kPi / 2);
    float c = std::cos(phi), s = std::sin(phi);
    float y = -tube + radius * s;
    profile.push_back({radius * std::max(c, 0.0f), y, std::max(c, 1e-4f), s, v(y)});
  }
  // Starts at the equator again. The lower half ended there at -tube, and AddRevolution joins
  // these two rings of equal radius into the tube's wall.
  for (int r = 0; r <= rings; ++r) {
    float phi = static_cast<float>(r) / rings * (kPi / 2);
    float c = std::cos(phi), s = std::sin(phi);
    float y = tube + radius * s;
    profile.push_back({radius * std::max(c, 0.0f), y, std::max(c, 1e-4f), s, v(y)});
  }
  AddRevolution(*m, profile, segments);
  return m;
}

}  // namespace engine::Primitives
