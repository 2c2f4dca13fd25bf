#include "end_of_level/slot_material_copies.h"

#include <algorithm>
#include <memory>

namespace deckrunner {

SlotMaterialCopies::Slot& SlotMaterialCopies::SlotOf(engine::MeshRenderer& renderer) {
  for (Slot& slot : slots_)
    if (slot.renderer == &renderer) return slot;
  // A slot whose renderer is gone makes room before the list grows.
  auto gone = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.renderer; });
  if (gone == slots_.end()) gone = slots_.insert(slots_.end(), Slot{});
  gone->renderer = engine::Ref<engine::MeshRenderer>(renderer);
  gone->copies.clear();
  return *gone;
}

void SlotMaterialCopies::Apply(engine::MeshRenderer& renderer, const MaterialList& materials) {
  MaterialList& copies = SlotOf(renderer).copies;
  if (copies.size() < materials.size()) copies.resize(materials.size());
  renderer.materials.resize(materials.size());
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const engine::MaterialPtr& source = materials[i];
    engine::MaterialPtr& copy = copies[i];
    // A copy is written over only while the slot alone holds it: one handed on elsewhere keeps
    // what it shows, and the slot makes a new one.
    const bool reusable = copy && copy.use_count() <= (renderer.materials[i] == copy ? 2 : 1);
    if (!source)
      renderer.materials[i] = nullptr;
    else if (reusable && copy.get() != source.get()) {
      *copy = *source;
      renderer.materials[i] = copy;
    } else {
      copy = std::make_shared<engine::Material>(*source);
      renderer.materials[i] = copy;
    }
  }
}

}  // namespace deckrunner
