/*
 * Builds the flat geometry of the poster wall, centred on the origin, as one backing rectangle and
 * a grid of posters. PosterWallMesh lays out the grid and AddRect appends each rectangle to the
 * shared vertex arrays, with its indices in a submesh of its own so that it can have its own
 * material.
 */
#include "collection/rewards_deck/poster_wall_mesh.h"

#include <algorithm>
#include <memory>

namespace deckrunner {
namespace {

constexpr int kColumns = 3;
constexpr float kPosterWidth = 2.1f;
constexpr float kPosterHeight = 2.9f;
constexpr float kGap = 0.3f;
constexpr float kMargin = 0.5f;
// The posters hang a little in front of the theme poster.
constexpr float kPosterDepth = -0.02f;

void AddRect(engine::Mesh& mesh, std::size_t submesh, float x0, float y0, float x1, float y1,
             float z) {
  // Taken before the vertices are added, so the indices point at this rectangle's corners.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
  const engine::Vec3 normal{0, 0, -1};
  mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
  mesh.uv.insert(mesh.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  auto& indices = mesh.submeshes[submesh];
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

engine::MeshPtr PosterWallMesh(int characterPosters) {
  const int posters = std::max(characterPosters, 0);
  // Rounds up: 7 posters give (7 + 2) / 3 = 3 rows. With no posters the minimum of one row keeps
  // the height from becoming -0.3.
  const int rows = std::max((posters + kColumns - 1) / kColumns, 1);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Poster Wall";
  mesh->submeshes.resize(static_cast<std::size_t>(posters) + 1);
  const float width = kColumns * kPosterWidth + (kColumns - 1) * kGap;
  const float height =
      static_cast<float>(rows) * kPosterHeight + static_cast<float>(rows - 1) * kGap;
  AddRect(*mesh, 0, -width / 2 - kMargin, -height / 2 - kMargin, width / 2 + kMargin,
          height / 2 + kMargin, 0);
  for (int i = 0; i < posters; ++i) {
    const int row = i / kColumns;
    const int column = i % kColumns;
    const float x0 = -width / 2 + static_cast<float>(column) * (kPosterWidth + kGap);
    // The top edge of the poster: with two rows the height is 6.1, so row 0 starts at 3.05 and row
    // 1 at -0.15.
    const float y1 = height / 2 - static_cast<float>(row) * (kPosterHeight + kGap);
    AddRect(*mesh, static_cast<std::size_t>(i) + 1, x0, y1 - kPosterHeight, x0 + kPosterWidth, y1,
            kPosterDepth);
  }
  return mesh;
}

}  // namespace deckrunner
