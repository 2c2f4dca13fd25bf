/*
 * Builds the meshes of cards, banners and level boards in code. Each public function sizes the
 * submesh list first, then helpers append vertices and indices to one submesh at a time, so each
 * submesh can carry its own material. Cards are made from a rounded outline turned into faces and
 * a rim; banners and boards are plain rectangles. Front faces look towards -Z.
 */
#include "cards/looks/card_meshes.h"

#include <cmath>
#include <vector>

#include "platform/core/math.h"

namespace deckrunner::card_meshes {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kCornerRadius = 0.078f;
// Six segments give seven points per corner, so the outline has 28 points.
constexpr int kCornerSegments = 6;

// The rounded outline of the card, counter-clockwise in the XY plane (as seen from the front, with
// +X to the right), starting at the bottom-right corner.
std::vector<Vec2> Outline(float w, float h, float r) {
  std::vector<Vec2> points;
  const Vec2 centres[4] = {{w / 2 - r, -h / 2 + r},
                           {w / 2 - r, h / 2 - r},
                           {-w / 2 + r, h / 2 - r},
                           {-w / 2 + r, -h / 2 + r}};
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s <= kCornerSegments; ++s) {
      // Each corner sweeps a quarter turn: corner 0 runs from -90 to 0 degrees, corner 1 from 0 to
      // 90. The straight sides arise between the last point of one corner and the first of the
      // next.
      float a = engine::kPi / 2 *
                (static_cast<float>(corner) - 1 + static_cast<float>(s) / kCornerSegments);
      points.push_back({centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
    }
  return points;
}

// A filled outline as a triangle fan at depth z, facing -Z (front) or +Z (back).
void AddFace(engine::Mesh& mesh, int submesh, const std::vector<Vec2>& outline, float z,
             bool front) {
  // Indices count over the whole mesh, so the start is taken before this face adds its vertices.
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  Vec3 normal = front ? Vec3{0, 0, -1} : Vec3{0, 0, 1};
  // The hub of the fan. It works because the outline is convex and surrounds the origin.
  mesh.vertices.push_back({0, 0, z});
  mesh.normals.push_back(normal);
  mesh.uv.push_back({0.5f, 0.5f});
  for (const Vec2& p : outline) {
    mesh.vertices.push_back({p.x, p.y, z});
    mesh.normals.push_back(normal);
    // The back is seen from the other side: mirror u so its picture reads the right way round.
    float u = p.x / kWidth + 0.5f;
    mesh.uv.push_back({front ? u : 1.0f - u, p.y / kHeight + 0.5f});
  }
  auto& indices = mesh.submeshes[static_cast<std::size_t>(submesh)];
  auto n = static_cast<std::uint32_t>(outline.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    // The modulo closes the fan: with 28 points, the last triangle joins point 27 to point 0.
    std::uint32_t a = base + 1 + i, b = base + 1 + (i + 1) % n;
    // Counter-clockwise as seen from the side the face looks to.
    if (front)
      indices.insert(indices.end(), {base, a, b});
    else
      indices.insert(indices.end(), {base, b, a});
  }
}

// Each outline segment gets a quad with four vertices of its own, so the rim does not share
// normals with the faces or with neighbouring quads.
void AddEdges(engine::Mesh& mesh, int submesh, const std::vector<Vec2>& outline, float zFront,
              float zBack) {
  auto& indices = mesh.submeshes[static_cast<std::size_t>(submesh)];
  for (std::size_t i = 0; i < outline.size(); ++i) {
    Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    Vec2 d = b - a;
    // Points outwards for a counter-clockwise outline: on the right side d is (0, +), which gives
    // a normal of (+, 0).
    Vec3 normal = Vec3{d.y, -d.x, 0}.Normalized();
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vec3 v : {Vec3{a.x, a.y, zFront}, Vec3{b.x, b.y, zFront}, Vec3{b.x, b.y, zBack},
                   Vec3{a.x, a.y, zBack}}) {
      mesh.vertices.push_back(v);
      mesh.normals.push_back(normal);
      // One texture point for the whole rim, so it shows a single colour of its material.
      mesh.uv.push_back({0.02f, 0.02f});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// uv0 belongs to the corner (x0, y0) and uv1 to (x1, y1). The submesh must already exist.
void AddRect(engine::Mesh& mesh, int submesh, float x0, float y0, float x1, float y1, float z,
             Vec2 uv0, Vec2 uv1) {
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
  mesh.normals.insert(mesh.normals.end(), 4, Vec3{0, 0, -1});
  mesh.uv.insert(mesh.uv.end(), {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}});
  auto& indices = mesh.submeshes[static_cast<std::size_t>(submesh)];
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Submesh 0 holds the back and the rim, and submeshes 1 onwards hold the front layers.
// LayeredCard(7) therefore has eight submeshes.
engine::MeshPtr LayeredCard(int frontLayers) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Card " + std::to_string(frontLayers + 1) + " Slots";
  mesh->submeshes.resize(static_cast<std::size_t>(frontLayers + 1));
  auto outline = Outline(kWidth, kHeight, kCornerRadius);
  const float zFront = -kThickness / 2, zBack = kThickness / 2;
  AddFace(*mesh, 0, outline, zBack, false);
  AddEdges(*mesh, 0, outline, zFront, zBack);
  // The layers lie at exactly the same depth, so depth alone cannot put one above another.
  for (int layer = 1; layer <= frontLayers; ++layer) AddFace(*mesh, layer, outline, zFront, true);
  return mesh;
}

// Submesh 0 is the background strip and part i goes to submesh i + 1, so materials must follow the
// order of the parts.
engine::MeshPtr Banner(const std::vector<BannerPart>& parts) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Card Banner";
  mesh->submeshes.resize(parts.size() + 1);
  // The strip is 1.12 times the card's width, so it sticks out by 6 percent of that width on each
  // side.
  const float x0 = -kWidth * 0.56f, x1 = kWidth * 0.56f;
  const float y0 = -kHeight * 0.33f, y1 = -kHeight * 0.17f;
  // Slightly in front of the card's front face, so the two do not coincide.
  const float z = -kThickness / 2 - 0.01f;
  AddRect(*mesh, 0, x0, y0, x1, y1, z, {0, 0}, {1, 1});
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const BannerPart& p = parts[i];
    // Part positions are fractions of the strip inside a 4 percent margin: 0 lands at 4 percent of
    // its width, 0.5 in the middle and 1 at 96 percent.
    float left = x0 + (x1 - x0) * (0.04f + 0.92f * p.left),
          right = x0 + (x1 - x0) * (0.04f + 0.92f * p.right);
    AddRect(*mesh, static_cast<int>(i + 1), left, y0 + 0.02f, right, y1 - 0.02f, z, {p.u0, p.v0},
            {p.u1, p.v1});
  }
  return mesh;
}

engine::MeshPtr LevelBoard() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Level Board";
  mesh->submeshes.resize(2);
  // Both layers cover the same rectangle with the full texture range, so their pictures line up.
  AddRect(*mesh, 0, -0.45f, -0.15f, 0.45f, 0.15f, 0, {0, 0}, {1, 1});
  AddRect(*mesh, 1, -0.45f, -0.15f, 0.45f, 0.15f, 0, {0, 0}, {1, 1});
  return mesh;
}

}  // namespace deckrunner::card_meshes
