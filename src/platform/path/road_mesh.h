#pragma once

#include "platform/path/vertex_path.h"
#include "platform/render/mesh.h"

namespace engine {

// Submeshes of a road mesh, one material slot each.
constexpr int kRoadSurfaceSubmesh = 0;
constexpr int kRoadUndersideSubmesh = 1;
constexpr int kRoadSidesSubmesh = 2;

// A road of the given full width and thickness laid along a path, in the path's space: a flat top
// surface centred on the path and facing the path's up vector, an underside `thickness` below it,
// and the two side walls; the ends are open. Eight vertices per path sample (top left and right,
// underside left and right, and two for each wall, so every face has its own normals). Texture u
// runs 0 to 1 across the road (and down each wall); v counts `textureTiling` repeats per unit of
// length along it. Triangles wind so that Cross(b - a, c - a) points along their normals. A path
// with fewer than two samples gives a mesh without triangles.
MeshPtr BuildRoadMesh(const VertexPath& path, float width, float thickness, float textureTiling);

}  // namespace engine
