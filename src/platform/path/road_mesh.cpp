/*
 * Turns a sampled path into a road mesh by placing a ring of eight vertices at each sample and
 * joining neighbouring rings with quads. The vertex order within a ring is what the index numbers
 * in the triangle loop refer to, so the two must change together.
 */
#include "platform/path/road_mesh.h"

#include <cstdint>
#include <memory>

namespace engine {

MeshPtr BuildRoadMesh(const VertexPath& path, float width, float thickness, float textureTiling) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Road";
  // Sized before the early return, so even an empty road has its three submeshes.
  mesh->submeshes.resize(3);
  int n = path.NumPoints();
  if (n < 2) return mesh;
  float half = width * 0.5f;
  mesh->vertices.reserve(static_cast<std::size_t>(n) * 8);
  mesh->normals.reserve(static_cast<std::size_t>(n) * 8);
  mesh->uv.reserve(static_cast<std::size_t>(n) * 8);
  for (int i = 0; i < n; ++i) {
    Vec3 p = path.GetPoint(i);
    Vec3 up = path.GetUp(i);
    Vec3 right = path.GetNormal(i);
    Vec3 topLeft = p - right * half;
    Vec3 topRight = p + right * half;
    Vec3 bottomLeft = topLeft - up * thickness;
    Vec3 bottomRight = topRight - up * thickness;
    float v = path.GetDistance(i) * textureTiling;
    // Slots 0-1 are the top, 2-3 the underside, 4-5 the left wall and 6-7 the right wall. The
    // corners repeat because each face needs its own normal.
    const Vec3 vertices[8] = {topLeft, topRight,   bottomLeft, bottomRight,
                              topLeft, bottomLeft, topRight,   bottomRight};
    const Vec3 normals[8] = {up, up, -up, -up, -right, -right, right, right};
    const Vec2 uvs[8] = {{0, v}, {1, v}, {0, v}, {1, v}, {0, v}, {1, v}, {0, v}, {1, v}};
    for (int k = 0; k < 8; ++k) {
      mesh->vertices.push_back(vertices[k]);
      mesh->normals.push_back(normals[k]);
      mesh->uv.push_back(uvs[k]);
    }
  }
  auto& top = mesh->submeshes[kRoadSurfaceSubmesh];
  auto& under = mesh->submeshes[kRoadUndersideSubmesh];
  auto& sides = mesh->submeshes[kRoadSidesSubmesh];
  auto quad = [](std::vector<std::uint32_t>& out, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                 std::uint32_t d, std::uint32_t e, std::uint32_t f) {
    out.insert(out.end(), {a, b, c, d, e, f});
  };
  for (int i = 0; i + 1 < n; ++i) {
    // Index of vertex k in this ring (0) or the next (1): with i = 2, at(1, 3) is (2 + 1) * 8 + 3
    // = 27.
    auto at = [i](int ring, int k) { return static_cast<std::uint32_t>((i + ring) * 8 + k); };
    quad(top, at(0, 0), at(1, 0), at(0, 1), at(0, 1), at(1, 0), at(1, 1));
    quad(under, at(0, 2), at(0, 3), at(1, 2), at(0, 3), at(1, 3), at(1, 2));
    quad(sides, at(0, 4), at(0, 5), at(1, 4), at(0, 5), at(1, 5), at(1, 4));
    quad(sides, at(0, 6), at(1, 6), at(0, 7), at(0, 7), at(1, 6), at(1, 7));
  }
  return mesh;
}

}  // namespace engine
