/*
 * Finds a mesh's object-space box with a fresh pass over its vertices on each call.
 */
#include "platform/render/mesh.h"

#include <limits>

namespace engine {

std::pair<Vec3, Vec3> Mesh::Bounds() const {
  if (vertices.empty()) return {Vec3{}, Vec3{}};
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Starting inverted lets the first vertex set both corners.
  Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  return {lo, hi};
}

}  // namespace engine
