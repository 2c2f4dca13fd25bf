#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/mesh_renderer.h"

namespace deckrunner {

// On the models of the second simplified look: moves the power and the rarity plate from the
// card body onto its banner.
class MaterialReplacerForV3 : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> _cardRend;
  engine::Ref<engine::MeshRenderer> _bannerRend;

  // Banner slots 1 and 2 take card slots 4 and 5, which are left empty.
  void MoveMaterials();
};

// On the models of the third simplified look, whose card bodies have fewer slots.
class MaterialReplacerForV4 : public engine::Component {
 public:
  // The banner shows the rarity plate with its picture moved up by this much.
  static constexpr float kBannerTextureOffsetY = 0.435f;

  engine::Ref<engine::MeshRenderer> _cardRend;
  engine::Ref<engine::MeshRenderer> _bannerRend;

  // Banner slot 1 takes a copy of card slot 5 shifted to the plate; the card keeps slots
  // 0, 1, 3, 4 and 6 of its old materials.
  void MoveMaterialsRareAndAbove();
  // "Common": the card keeps old slots 0, 1, 3, 6, 5, 7; "Uncommon": 0, 1, 3, 5, 4, 6; any other
  // rarity is left as it is.
  void MoveMaterialsCommonUncommon(const std::string& rarity);
};

}  // namespace deckrunner
