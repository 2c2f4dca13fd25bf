/*
 * Edits a renderer's list of shared material pointers.
 */
#include "platform/render/mesh_renderer.h"

namespace engine {

void MeshRenderer::SetMaterial(std::size_t slot, MaterialPtr m) {
  if (materials.size() <= slot) materials.resize(slot + 1);
  materials[slot] = std::move(m);
}

void MeshRenderer::InstanceMaterials() {
  // A material used in two slots becomes two separate copies; empty slots stay empty.
  for (MaterialPtr& m : materials)
    if (m) m = std::make_shared<Material>(*m);
}

}  // namespace engine
