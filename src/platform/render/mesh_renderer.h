#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

// Draws a mesh at its object's transform, submesh i with materials[i] (a missing slot uses the
// last material). A disabled renderer or an inactive object draws nothing.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, std::vector<MaterialPtr> mats)
      : mesh(std::move(m)), materials(std::move(mats)) {}

  MeshPtr mesh;
  std::vector<MaterialPtr> materials;
  // Kept for authored data; the renderer casts no shadows.
  bool castShadows = true;

  // Slot 0, or nullptr.
  MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
  // Sets a slot, growing the list with empty slots if needed.
  void SetMaterial(std::size_t slot, MaterialPtr m);
  // Gives every slot its own copy, so that parameter writes on this renderer reach no other
  // renderer that shared the materials.
  void InstanceMaterials();
};

}  // namespace engine
