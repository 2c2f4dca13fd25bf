/*
 * Rearranges the materials on a card's renderer to suit the simplified meshes, by old slot number.
 * Each move expects the full level list and leaves a changed one behind, so it must run once per
 * filling: a second run would pick from slots that have already shifted.
 */
#include "cards/looks/material_replacers.h"

#include <initializer_list>
#include <vector>

#include "cards/rarity.h"

namespace deckrunner {
namespace {

// Slot `i` of a list, or empty when the list is shorter.
engine::MaterialPtr SlotOf(const std::vector<engine::MaterialPtr>& materials, std::size_t i) {
  return i < materials.size() ? materials[i] : nullptr;
}

std::vector<engine::MaterialPtr> Pick(const std::vector<engine::MaterialPtr>& materials,
                                      std::initializer_list<std::size_t> slots) {
  std::vector<engine::MaterialPtr> out;
  for (std::size_t s : slots) out.push_back(SlotOf(materials, s));
  return out;
}

}  // namespace

void MaterialReplacerForV3::MoveMaterials() {
  engine::MeshRenderer* card = _cardRend.get();
  engine::MeshRenderer* banner = _bannerRend.get();
  if (!card || !banner) return;
  // The banner has to take both materials before the card's slots are cleared.
  banner->SetMaterial(1, SlotOf(card->materials, 4));
  banner->SetMaterial(2, SlotOf(card->materials, 5));
  card->SetMaterial(4, nullptr);
  card->SetMaterial(5, nullptr);
}

void MaterialReplacerForV4::MoveMaterialsRareAndAbove() {
  engine::MeshRenderer* card = _cardRend.get();
  engine::MeshRenderer* banner = _bannerRend.get();
  if (!card || !banner) return;
  if (engine::MaterialPtr plate = SlotOf(card->materials, 5)) {
    // The offset goes on a copy, so other users of the plate material keep their picture in place.
    auto copy = std::make_shared<engine::Material>(*plate);
    copy->mainTextureOffset.y = kBannerTextureOffsetY;
    banner->SetMaterial(1, copy);
  } else {
    banner->SetMaterial(1, nullptr);
  }
  // This comes last because it renumbers the slots: old slot 6 ends up at 4, and old slot 5 is
  // gone.
  card->materials = Pick(card->materials, {0, 1, 3, 4, 6});
}

void MaterialReplacerForV4::MoveMaterialsCommonUncommon(const std::string& rarity) {
  engine::MeshRenderer* card = _cardRend.get();
  if (!card) return;
  if (rarity == RRarity::common)
    card->materials = Pick(card->materials, {0, 1, 3, 6, 5, 7});
  else if (rarity == RRarity::unCommon)
    card->materials = Pick(card->materials, {0, 1, 3, 5, 4, 6});
}

}  // namespace deckrunner
