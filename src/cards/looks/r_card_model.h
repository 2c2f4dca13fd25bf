#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/mesh_renderer.h"

namespace deckrunner {

// Marks one card model of a simplified look: the rarity it is drawn for and its renderer.
class RCardModel : public engine::Component {
 public:
  std::string rarity;
  engine::Ref<engine::MeshRenderer> skinnedMeshRenderer;
};

}  // namespace deckrunner
