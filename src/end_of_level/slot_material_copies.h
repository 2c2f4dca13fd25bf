#pragma once

#include <vector>

#include "cards/level_materials.h"
#include "platform/core/ref.h"
#include "platform/render/mesh_renderer.h"

namespace deckrunner {

// The album slots' own copies of their card level's materials, so that a slot's colour glow
// leaves the catalogue alone. A slot is drawn again at every level change; the copies it was
// given last time are written over in place rather than made anew.
class SlotMaterialCopies {
 public:
  // Puts copies of `materials` on `renderer` (empty entries stay empty).
  void Apply(engine::MeshRenderer& renderer, const MaterialList& materials);

 private:
  struct Slot {
    engine::Ref<engine::MeshRenderer> renderer;
    MaterialList copies;
  };
  Slot& SlotOf(engine::MeshRenderer& renderer);

  std::vector<Slot> slots_;
};

}  // namespace deckrunner
