#include "platform/sdl/mesh_facing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// A position snapped to a fine grid, so that the two ends of a seam computed by different sums
// (the sine of 0 and of a full turn) are one corner.
struct PositionKey {
  std::int64_t x, y, z;
  bool operator==(const PositionKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PositionHash {
  std::size_t operator()(const PositionKey& p) const {
    return static_cast<std::size_t>(p.x * 73856093) ^ static_cast<std::size_t>(p.y * 19349663) ^
           static_cast<std::size_t>(p.z * 83492791);
  }
};

}  // namespace

Facing FacingOf(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices,
                std::size_t first, std::size_t count) {
  if (count < 12 || first + count > indices.size()) return Facing::Open;
  float extent = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = indices[first + i];
    if (index >= positions.size()) return Facing::Open;
    const Vec3 p = positions[index];
    extent = std::max({extent, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  }
  if (!(extent > 0) || !std::isfinite(extent)) return Facing::Open;
  // One id per position on a grid a hundred-thousandth of the mesh's size.
  const float cell = extent * 1e-5f;
  std::unordered_map<PositionKey, std::uint32_t, PositionHash> ids;
  std::vector<std::uint32_t> corner(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3 p = positions[indices[first + i]];
    const PositionKey key{std::llround(p.x / cell), std::llround(p.y / cell),
                          std::llround(p.z / cell)};
    corner[i] = ids.emplace(key, static_cast<std::uint32_t>(ids.size())).first->second;
  }
  // Each directed edge once; a closed, agreeing surface has each edge's reverse as well.
  std::unordered_map<std::uint64_t, int> edges;
  double volume = 0;
  int triangles = 0;
  for (std::size_t t = 0; t + 2 < count; t += 3) {
    const std::uint32_t c[3] = {corner[t], corner[t + 1], corner[t + 2]};
    if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) continue;
    for (int e = 0; e < 3; ++e) {
      const std::uint64_t key = (static_cast<std::uint64_t>(c[e]) << 32) | c[(e + 1) % 3];
      if (++edges[key] > 1) return Facing::Open;
    }
    const Vec3 a = positions[indices[first + t]], b = positions[indices[first + t + 1]],
               d = positions[indices[first + t + 2]];
    volume += static_cast<double>(Dot(a, Cross(b, d)));
    ++triangles;
  }
  if (triangles < 4) return Facing::Open;
  for (const auto& [key, uses] : edges)
    if (!edges.count((key << 32) | (key >> 32))) return Facing::Open;
  if (volume == 0) return Facing::Open;
  return volume > 0 ? Facing::PositiveVolume : Facing::NegativeVolume;
}

}  // namespace engine
