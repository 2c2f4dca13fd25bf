#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_enums.h"
#include "cards/level_materials.h"
#include "cards/object_template.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace deckrunner {

// Identity and album data of one card character.
struct CardInformation {
  // Also the index of the type's list in the catalogue.
  enum class CardType : std::int32_t { Basketball = 0, Beast = 1, Monster = 2, Linear = 3 };

  CardType cardType = CardType::Basketball;
  std::int32_t ID = 0;  // position in its type's list
  MaterialList cardPosterLocked;
  MaterialList cardPosterUnlocked;
  float streamPrice = 0;  // money price for choosing the character as the runner card
  std::string cardName;
  bool isCardPreUnlocked = false;  // level 0 is owned from the start
};

using CardType = CardInformation::CardType;
constexpr int kCardTypeCount = 4;

// One evolution level of a card character.
struct CardLevelData {
  std::string characterName;
  std::string rarity;
  engine::TexturePtr cardTexture;  // flat picture for prize panels
  std::int32_t cardLevel = 0;
  std::int32_t cardPower = 0;
  float cardPrice = 0;  // money value at which the runner card reaches this level
  EnvironmentType cardEnvironmentType = EnvironmentType::Buildings;
  // The painted looks are made when a level is first shown.
  LevelMaterials levelMaterials;   // the eight slots of the card model
  LevelMaterials battleMaterials;  // level board: [0] board, [1 + colour] power for that colour
  LevelMaterials lockedLevelMaterials;  // album slot of a level not owned
  MaterialList colorFrameMaterials;     // optional own colour frames; empty uses the catalogue's
  ObjectTemplate cardCharacter;         // fighter of the end-of-level fight
  ObjectTemplate cardModel;             // 3D card of this level
};

// One card character: its identity and one entry per evolution level, level 0 first.
class CardData {
 public:
  CardInformation cardInformation;
  std::vector<CardLevelData> cardLevelData;
};

using CardDataPtr = std::shared_ptr<CardData>;

// One card type's list; a card's position in it is its ID.
struct CardDatasType {
  std::vector<CardDataPtr> cardsData;
  engine::MaterialPtr themeRewardPoster;
};

}  // namespace deckrunner
