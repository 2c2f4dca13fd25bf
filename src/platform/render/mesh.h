#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Triangle mesh in object space. Each submesh is an index list drawn with the material of the
// same slot of a MeshRenderer. Changing the data must bump `version` so the renderer re-uploads.
struct Mesh {
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<Color> colors;  // optional, one per vertex
  std::vector<std::vector<std::uint32_t>> submeshes;
  std::uint64_t version = 1;

  void MarkChanged() { ++version; }
  int submeshCount() const { return static_cast<int>(submeshes.size()); }
  // Axis-aligned bounds in object space: minimum and maximum corner.
  std::pair<Vec3, Vec3> Bounds() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
