#pragma once

#include <string>
#include <string_view>

#include "platform/render/material.h"

namespace deckrunner {

// Materials of one rarity in a simplified card look.
struct CardMaterialsContainer {
  std::string rarity;
  engine::MaterialPtr background;
  engine::MaterialPtr frame;
  engine::MaterialPtr levelBackground;
  engine::MaterialPtr levelText;
  engine::MaterialPtr rarityText;
};

// The six rarity sets of one simplified look variant.
struct CardMaterialsVariant {
  int variantNumber = 0;
  CardMaterialsContainer common;
  CardMaterialsContainer unCommon;
  CardMaterialsContainer rare;
  CardMaterialsContainer epic;
  CardMaterialsContainer legendary;
  CardMaterialsContainer heirloom;

  // The first of the six whose rarity is `rarity`, or nullptr.
  const CardMaterialsContainer* Find(std::string_view rarity) const {
    for (const CardMaterialsContainer* c :
         {&common, &unCommon, &rare, &epic, &legendary, &heirloom})
      if (c->rarity == rarity) return c;
    return nullptr;
  }
};

}  // namespace deckrunner
