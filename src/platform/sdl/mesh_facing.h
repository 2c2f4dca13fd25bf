#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Which way the triangles of a surface face. A closed surface (every edge shared by exactly two
// of its triangles, which run along it in opposite directions) shows only the sides that face
// out while the camera is outside it, so its other sides need not be drawn when it is opaque.
enum class Facing {
  Open,            // not closed, or its triangles disagree: every side may show
  PositiveVolume,  // closed; the sum of a . (b x c) over its triangles (a, b, c) is positive
  NegativeVolume,  // closed; that sum is negative (the engine's primitives are so)
};

// The facing of the triangles `indices[first]`... (`count` indices, three per triangle) over
// `positions`. Corners at the same position are one corner, so seams of texture or normals do
// not open a surface; triangles of no area are left out.
Facing FacingOf(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices,
                std::size_t first, std::size_t count);

}  // namespace engine
