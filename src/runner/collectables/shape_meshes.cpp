/*
 * Builds a ring, a cone, a gem and a ramp from formulas and constants, each on its first request,
 * and hands out the same shared mesh from then on. The ring is smooth: neighbouring faces share
 * vertices and the normals come straight from the angles. The other three are put together from
 * separate flat triangles, each with three vertices of its own, so a facet keeps a single normal.
 * All indices go into submesh 0, which NewMesh creates, so each builder starts there.
 */
#include "runner/collectables/shape_meshes.h"

#include <cmath>
#include <vector>

namespace deckrunner::shape_meshes {
namespace {

using engine::kPi;
using engine::Vec2;
using engine::Vec3;

engine::MeshPtr NewMesh(const char* name) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  mesh->submeshes.resize(1);
  return mesh;
}

// One flat triangle whose normal points away from `inside`.
void FlatTriangle(engine::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 normal = engine::Cross(b - a, c - a).Normalized();
  if (engine::Dot(normal, (a + b + c) / 3.0f - inside) < 0) normal = -normal;
  // Read before the insert, so the indices point at the new vertices: with 6 already stored they
  // become 6, 7 and 8.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c});
  m.normals.insert(m.normals.end(), {normal, normal, normal});
  m.uv.insert(m.uv.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{0.5f, 1}});
  m.submeshes[0].insert(m.submeshes[0].end(), {base, base + 1, base + 2});
}

// Splits along the diagonal a-c, so the corners must follow each other round the edge.
void FlatQuad(engine::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
  FlatTriangle(m, a, b, c, inside);
  FlatTriangle(m, a, c, d, inside);
}

// Step 0 lies at -Z and the steps go towards +X; step 2 of 8 is (radius, y, 0). The turn is a
// fraction of one step, so 0.5 with 8 steps adds 22.5 degrees.
Vec3 OnCircle(float radius, float y, int step, int steps, float turn = 0) {
  const float angle = (static_cast<float>(step) + turn) / static_cast<float>(steps) * 2 * kPi;
  return {radius * std::sin(angle), y, -radius * std::cos(angle)};
}

engine::MeshPtr MakeTorus() {
  auto m = NewMesh("Torus");
  constexpr int kRing = 28, kTube = 10;
  constexpr float kRadius = 0.36f, kTubeRadius = 0.14f;
  // Both loops include their end value, which doubles the seam vertices so the texture can run up
  // to 1 there: 29 * 11 = 319 vertices.
  for (int i = 0; i <= kRing; ++i) {
    const float u = static_cast<float>(i) / kRing * 2 * kPi;
    const Vec3 centre{kRadius * std::cos(u), kRadius * std::sin(u), 0};
    for (int j = 0; j <= kTube; ++j) {
      const float v = static_cast<float>(j) / kTube * 2 * kPi;
      const Vec3 normal{std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)};
      m->vertices.push_back(centre + normal * kTubeRadius);
      m->normals.push_back(normal);
      m->uv.push_back({static_cast<float>(i) / kRing, static_cast<float>(j) / kTube});
    }
  }
  for (std::uint32_t i = 0; i < kRing; ++i)
    for (std::uint32_t j = 0; j < kTube; ++j) {
      // A ring step holds kTube + 1 = 11 vertices, so i = 2, j = 3 gives a = 25 and b = 36, the
      // same tube point one step on.
      const std::uint32_t a = i * (kTube + 1) + j, b = a + kTube + 1;
      m->submeshes[0].insert(m->submeshes[0].end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return m;
}

engine::MeshPtr MakeCone() {
  auto m = NewMesh("Cone");
  constexpr int kSides = 16;
  const Vec3 tip{0, 1, 0}, inside{0, 0.3f, 0};
  for (int s = 0; s < kSides; ++s) {
    const Vec3 a = OnCircle(0.5f, 0, s, kSides), b = OnCircle(0.5f, 0, s + 1, kSides);
    FlatTriangle(*m, a, b, tip, inside);
    // The reference point sits above the base, at y = 1.3, so this normal points down.
    FlatTriangle(*m, a, b, Vec3{0, 0, 0}, inside + Vec3{0, 1, 0});
  }
  return m;
}

engine::MeshPtr MakeGem() {
  auto m = NewMesh("Gem");
  constexpr int kSides = 8;
  constexpr float kTable = 0.28f, kGirdle = 0.5f, kTop = 0.22f, kGirdleY = 0.06f, kPoint = -0.5f;
  const Vec3 inside{0, 0, 0};
  for (int s = 0; s < kSides; ++s) {
    // The half-step turn puts t0 at 22.5 degrees, between g0 at 0 and g1 at 45, so the crown
    // closes as a zigzag of two triangles per side.
    const Vec3 t0 = OnCircle(kTable, kTop, s, kSides, 0.5f),
               t1 = OnCircle(kTable, kTop, s + 1, kSides, 0.5f);
    const Vec3 g0 = OnCircle(kGirdle, kGirdleY, s, kSides),
               g1 = OnCircle(kGirdle, kGirdleY, s + 1, kSides);
    FlatTriangle(*m, t0, t1, Vec3{0, kTop, 0}, Vec3{0, kTop - 1, 0});
    FlatTriangle(*m, g0, g1, t0, inside);
    FlatTriangle(*m, t0, g1, t1, inside);
    FlatTriangle(*m, g0, g1, Vec3{0, kPoint, 0}, inside);
  }
  return m;
}

engine::MeshPtr MakeWedge() {
  auto m = NewMesh("Wedge");
  // Under the slope, which is 0.7 high at z = 0.2, and within all the other faces, so one point
  // serves the whole ramp.
  const Vec3 inside{0, 0.3f, 0.2f};
  const Vec3 bl{-0.5f, 0, -0.5f}, br{0.5f, 0, -0.5f}, fl{-0.5f, 0, 0.5f}, fr{0.5f, 0, 0.5f};
  const Vec3 tl{-0.5f, 1, 0.5f}, tr{0.5f, 1, 0.5f};
  FlatQuad(*m, bl, br, tr, tl, inside);  // the slope
  FlatQuad(*m, fl, fr, tr, tl, inside);  // the back wall
  FlatQuad(*m, bl, br, fr, fl, inside);  // the bottom
  FlatTriangle(*m, bl, fl, tl, inside);
  FlatTriangle(*m, br, fr, tr, inside);
  return m;
}

}  // namespace

const engine::MeshPtr& Torus() {
  static const engine::MeshPtr mesh = MakeTorus();
  return mesh;
}

const engine::MeshPtr& Cone() {
  static const engine::MeshPtr mesh = MakeCone();
  return mesh;
}

const engine::MeshPtr& Gem() {
  static const engine::MeshPtr mesh = MakeGem();
  return mesh;
}

const engine::MeshPtr& Wedge() {
  static const engine::MeshPtr mesh = MakeWedge();
  return mesh;
}

}  // namespace deckrunner::shape_meshes
