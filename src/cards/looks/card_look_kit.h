#pragma once

#include <vector>

#include "cards/looks/card_materials_container.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace deckrunner {

// The card art shared by every card: the card back, the colour glows, the meshes of the card
// models, and the material sets of the simplified looks. Painted at start-up with the catalogue.
struct CardLookKit {
  // Slot 0 of every card: changing its "_MainTex" changes the back of every card at once.
  engine::MaterialPtr cardBackMaterial;
  engine::TexturePtr cardBackTexture;
  // Glow of colour code c (1 silver, 2 gold, 3 diamond) at index c - 1.
  std::vector<engine::TexturePtr> cardColorBackgrounds;
  // Laid over the next level the player can unlock in the album.
  std::vector<engine::MaterialPtr> cardSemiVisibleMaterials;
  // The rainbow that the overlay parameters slide across slots 1 and 2.
  engine::TexturePtr overlayTexture;

  // Meshes: the layered card (back and front slots), the five- and six-slot cards of the third
  // simplified look, and the banners of the second and third simplified looks.
  engine::MeshPtr cardMesh;
  engine::MeshPtr cardMeshFiveSlots;
  engine::MeshPtr cardMeshSixSlots;
  engine::MeshPtr bannerMeshV3;
  engine::MeshPtr bannerMeshV4;
  engine::MeshPtr levelBoardMesh;  // two layers: the board, then the power
  // Banner base material per rarity, in rarity order.
  std::vector<engine::MaterialPtr> bannerMaterials;

  // Simplified looks: material sets for variants 1, 2 and 3, and the power numbers by power
  // (entry p - 1 shows power p).
  std::vector<CardMaterialsVariant> variants;
  std::vector<engine::MaterialPtr> specialMaterialsForLevelNumbersV3;
  std::vector<engine::MaterialPtr> specialMaterialsForLevelNumbersV4;
  std::vector<engine::MaterialPtr> levelMaterialsForBeastVariant1;
};

}  // namespace deckrunner
