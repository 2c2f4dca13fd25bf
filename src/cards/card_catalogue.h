#pragma once

#include <array>
#include <string>
#include <vector>

#include "cards/card_data.h"
#include "cards/looks/card_look_kit.h"

namespace deckrunner {

// One substitution pair: where `original` stands in a type list, `replacement` takes its place
// when special creatures are removed.
struct NoPokemonReplace {
  CardDataPtr original;
  CardDataPtr replacement;
};

// The default coloured frames of one evolution level: silver, gold and diamond.
struct CardMaterialData {
  MaterialList colorFrames;
};

// Colours of one rarity's card face.
struct RarityLook {
  engine::Color backgroundTop;
  engine::Color backgroundBottom;
  engine::Color frame;
  engine::Color accent;
  engine::Color text;
};

// One set of coloured frames: the pattern drawn on them and the colour of each frame.
struct ColorFrameSet {
  std::string pattern;                  // "plain", "studs", "stripes", "zigzag", "dots" or "stars"
  std::array<engine::Color, 3> colors;  // silver, gold, diamond
};

// The look settings of the catalogue, read with it and used to paint the card art.
struct CardLookStyle {
  std::array<RarityLook, 6> rarities;  // in rarity order, Common first
  std::vector<ColorFrameSet> colorFrameSets;
  engine::Color backTop;
  engine::Color backBottom;
  engine::Color backEmblem;
};

// Everything the card catalogue holds: the four type lists in CardType order, the substitution
// pairs, the default colour frames per evolution level, the whole-card tints, and the painted
// looks shared by all cards.
struct CardCatalogue {
  std::vector<CardDatasType> androidCardsDataList;
  std::vector<NoPokemonReplace> noPokemonReplacement;
  std::vector<CardMaterialData> cardMaterialDataPerLevel;
  engine::MaterialPtr wholeCardColorMaterial;
  std::vector<engine::Color> wholeCardColors;  // one per colour code 1..3, at code - 1
  CardLookStyle style;
  CardLookKit looks;
};

}  // namespace deckrunner
