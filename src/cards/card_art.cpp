/*
 * Paints the shared pieces, the colour frames, the cards and the simplified looks into a loaded
 * catalogue, changing its materials in place. PaintCardLooks sets the order: PaintShared comes
 * first, because the overlay, card back and card mesh it stores in the kit are handed on to the
 * level looks. PaintCard then builds one look per level and the posters from one of them, and
 * PaintSimplifiedLooks ends with number materials up to the highest power in the catalogue. Frame
 * and theme materials arrive as plain colours; the colour is read to paint a picture and then set
 * to white.
 */
#include "cards/card_art.h"

#include <algorithm>
#include <map>
#include <utility>

#include "cards/art/card_face_art.h"
#include "cards/art/card_layers.h"
#include "cards/looks/card_meshes.h"
#include "cards/looks/card_slots.h"
#include "cards/looks/level_look.h"
#include "cards/looks/material_replacers.h"
#include "cards/rarity.h"

namespace deckrunner {
namespace {

using card_art::AddOverlay;
using card_art::Layer;
using card_art::Tinted;
using engine::Color;
using engine::MaterialPtr;
using engine::TexturePtr;

constexpr Color kBurnGreen{0, 1, 0, 1};
constexpr Color kSilhouette{0.1f, 0.1f, 0.14f, 1};

void PaintShared(CardCatalogue& catalogue) {
  CardLookKit& kit = catalogue.looks;
  const CardLookStyle& style = catalogue.style;
  kit.overlayTexture = card_art::OverlayPattern();
  kit.cardBackTexture = card_art::Back(style);
  kit.cardBackMaterial = Layer("Card Back", kit.cardBackTexture, false);
  kit.cardColorBackgrounds.clear();
  for (Color glow : {Color::FromRgb(0xdfe7ef), Color::FromRgb(0xffd23c), Color::FromRgb(0x8ff0ff)})
    kit.cardColorBackgrounds.push_back(card_art::Glow(glow));
  auto veil = Layer("Card Semi Visible", nullptr, true);
  veil->color = {0.92f, 0.94f, 1.0f, 0.55f};
  kit.cardSemiVisibleMaterials = {veil};

  kit.cardMesh = card_meshes::LayeredCard(card_slots::kMeshSlotCount - 1);
  kit.cardMeshSixSlots = card_meshes::LayeredCard(6);
  kit.cardMeshFiveSlots = card_meshes::LayeredCard(5);
  // Face picture areas in texture coordinates (v from the bottom): the corner badge and the
  // rarity plate.
  const float badgeU0 = 7.0f / 128, badgeU1 = 33.0f / 128, badgeV0 = 1 - 33.0f / 176,
              badgeV1 = 1 - 7.0f / 176;
  // Pixel rows count down from the top of a face 128 wide and 176 high, so the lower edge gives
  // the smaller v: rows 136 to 152 become v 0.227 down to 0.136.
  const float plateU0 = 18.0f / 128, plateU1 = 110.0f / 128, plateV0 = 1 - 152.0f / 176,
              plateV1 = 1 - 136.0f / 176;
  kit.bannerMeshV3 = card_meshes::Banner({{0.0f, 0.28f, badgeU0, badgeV0, badgeU1, badgeV1},
                                          {0.3f, 1.0f, plateU0, plateV0, plateU1, plateV1}});
  // The offset is the V4 replacer's own constant; taking it from there keeps these coordinates in
  // step when it changes.
  const float shift = MaterialReplacerForV4::kBannerTextureOffsetY;
  kit.bannerMeshV4 =
      card_meshes::Banner({{0.05f, 0.95f, plateU0, plateV0 - shift, plateU1, plateV1 - shift}});
  kit.levelBoardMesh = card_meshes::LevelBoard();
  kit.bannerMaterials.clear();
  for (const RarityLook& look : style.rarities)
    kit.bannerMaterials.push_back(Layer("Banner", card_art::Banner(look), true));

  // The whole-card tint covers the face inside its rounded corners; the card sets its colour.
  auto mask = std::make_shared<engine::Texture>("Whole Card Mask", card_art::kHalfWidth,
                                                card_art::kHalfHeight, Color::Clear());
  Canvas(*mask).FillRoundRect(0, 0, card_art::kHalfWidth, card_art::kHalfHeight, 5, Color::White());
  // The material must exist by now; the loader makes it. It is changed in place, so whoever
  // already holds the pointer sees the mask as well.
  engine::Material& tint = *catalogue.wholeCardColorMaterial;
  tint.shader = "Card";
  tint.mainTexture = mask;
  tint.transparent = true;
  tint.SetFloat("_FadeAmount", -0.1f);
  tint.SetColor("_FadeBurnColor", kBurnGreen);
}

void PaintColourFrames(CardCatalogue& catalogue) {
  const auto& sets = catalogue.style.colorFrameSets;
  auto paint = [](engine::Material& m, const std::string& pattern) {
    // The colour is an input here and is overwritten on the next line, so painting a material
    // twice would draw its frame from white.
    m.mainTexture = card_art::ColorFrame(m.color, pattern);
    m.color = Color::White();
    m.transparent = true;
    m.SetFloat("_FadeAmount", -0.1f);
    m.SetColor("_FadeBurnColor", kBurnGreen);
  };
  // The per-level list repeats the first sets' materials; paint each material once.
  for (std::size_t i = 0; i < std::min(sets.size(), catalogue.cardMaterialDataPerLevel.size()); ++i)
    for (const MaterialPtr& m : catalogue.cardMaterialDataPerLevel[i].colorFrames)
      paint(*m, sets[i].pattern);
  // Handles the frames a card brings itself. A material that has a picture was painted already and
  // is skipped. With six sets, level 7 takes the pattern of set 1; the sets must not be empty, as
  // their count is the divisor.
  auto paintLevels = [&](const CardData& card) {
    for (std::size_t l = 0; l < card.cardLevelData.size(); ++l)
      for (const MaterialPtr& m : card.cardLevelData[l].colorFrameMaterials)
        if (!m->mainTexture) paint(*m, sets[l % sets.size()].pattern);
  };
  for (const auto& list : catalogue.androidCardsDataList)
    for (const auto& card : list.cardsData) paintLevels(*card);
  for (const auto& pair : catalogue.noPokemonReplacement) paintLevels(*pair.replacement);
}

// Gives each level its look, made when first used, and the character its posters.
void PaintCard(CardData& card, const std::shared_ptr<LevelLookShared>& shared) {
  std::vector<std::shared_ptr<const LevelLook>> looks;
  for (std::size_t i = 0; i < card.cardLevelData.size(); ++i) {
    auto look =
        std::make_shared<const LevelLook>(shared, card, card.cardLevelData[i], static_cast<int>(i));
    LevelLook::Attach(look, card.cardLevelData[i]);
    looks.push_back(std::move(look));
  }
  // The poster shows the character as it looks on its sixth level (or its last).
  const std::size_t shownLevel = std::min<std::size_t>(5, card.cardLevelData.size() - 1);
  // A card with three levels shows index min(5, 2) = 2. The card must have a level, since the size
  // minus 1 would wrap on an empty list; the loader asks for at least three.
  const CardLevelData& shown = card.cardLevelData[shownLevel];
  // Index gives a negative number for a name it does not know; such a level falls back to rarity
  // 0.
  const int r = std::max(0, RRarity::Index(shown.rarity));
  // The closure below holds its own reference, so the portrait can still be drawn after `looks` is
  // gone.
  std::shared_ptr<const LevelLook> look = looks[shownLevel];
  auto poster = Layer("Poster " + card.cardInformation.cardName,
                      card_art::CharacterPoster(
                          "Portrait " + shown.characterName, [look] { return look->Portrait(); },
                          shared->art.Look(r).backgroundBottom),
                      false);
  card.cardInformation.cardPosterUnlocked = {poster};
  card.cardInformation.cardPosterLocked = {Tinted(poster, kSilhouette)};
}

int HighestPower(const CardCatalogue& catalogue) {
  // Starts at 1, so at least one number is painted even for an empty catalogue. Replacements are
  // scanned too, as they stand outside the type lists.
  int highest = 1;
  auto scan = [&](const CardData& card) {
    for (const auto& level : card.cardLevelData) highest = std::max(highest, level.cardPower);
  };
  for (const auto& list : catalogue.androidCardsDataList)
    for (const auto& card : list.cardsData) scan(*card);
  for (const auto& pair : catalogue.noPokemonReplacement) scan(*pair.replacement);
  return highest;
}

// The three simplified looks: a flat card, a dark card with a banner for the strongest cards,
// and a white card with a banner from Rare up.
void PaintSimplifiedLooks(CardCatalogue& catalogue) {
  CardLookKit& kit = catalogue.looks;
  const CardLookStyle& style = catalogue.style;
  kit.variants.clear();
  for (int variant = 1; variant <= 3; ++variant) {
    CardMaterialsVariant set;
    set.variantNumber = variant;
    // Kept in rarity order to match style.rarities and RRarity::all under the same index. The
    // pointers lead into `set`, so they are used before it is moved into the kit.
    CardMaterialsContainer* slots[] = {&set.common, &set.unCommon,  &set.rare,
                                       &set.epic,   &set.legendary, &set.heirloom};
    for (int r = 0; r < 6; ++r) {
      // A copy, so the changes below stay out of the catalogue's style and the next variant starts
      // from the original colours.
      RarityLook look = style.rarities[static_cast<std::size_t>(r)];
      if (variant == 2) {
        // Both shades come from the original bottom colour, so the top is worked out before the
        // bottom is overwritten.
        look.backgroundTop = Darker(look.backgroundBottom, 0.45f);
        look.backgroundBottom = Darker(look.backgroundBottom, 0.7f);
        look.text = Color::White();
      } else if (variant == 3) {
        look.backgroundTop = Color::White();
        // Derived from the top that was just set to white, so the rarity's own background no
        // longer takes part.
        look.backgroundBottom = Lighter(look.backgroundTop, 0.2f);
      }
      CardMaterialsContainer& c = *slots[r];
      c.rarity = std::string(RRarity::all[static_cast<std::size_t>(r)]);
      // Variant 1 passes 0 throughout; the others pass 0 for Common, 1 for Uncommon and 2 from
      // Rare up.
      c.background = Layer("Simple Background",
                           card_art::Background(look, variant == 1 ? 0 : std::min(r, 2)), false);
      AddOverlay(*c.background, kit.overlayTexture);
      c.frame = Layer("Simple Frame",
                      card_art::ColorFrame(look.frame, variant == 2 ? "studs" : "plain"), true);
      c.levelBackground = Layer("Simple Badge", card_art::LevelBadge(look), true);
      c.levelText = Layer("Simple Level Text", card_art::LevelBadge(look), true);
      c.rarityText = Layer("Simple Rarity", card_art::RarityLabel(r, look), true);
    }
    kit.variants.push_back(std::move(set));
  }
  const int highest = HighestPower(catalogue);
  kit.specialMaterialsForLevelNumbersV3.clear();
  kit.specialMaterialsForLevelNumbersV4.clear();
  kit.levelMaterialsForBeastVariant1.clear();
  // The three lists grow in step and power p sits at index p - 1: with a highest power of 120,
  // power 7 is entry 6 of each list.
  for (int p = 1; p <= highest; ++p) {
    kit.specialMaterialsForLevelNumbersV3.push_back(
        Layer("Power V3",
              card_art::PowerNumber(p, Color::FromRgb(0xffd23c), Color::FromRgb(0xffd23c), true,
                                    Color::FromRgb(0x3a2a5a)),
              true));
    kit.specialMaterialsForLevelNumbersV4.push_back(
        Layer("Power V4",
              card_art::PowerNumber(p, Color::White(), Color::FromRgb(0x20304a), true,
                                    Color::FromRgb(0x4a78c8)),
              true));
    kit.levelMaterialsForBeastVariant1.push_back(Layer(
        "Power Beast",
        card_art::PowerNumber(p, Color::FromRgb(0x1d4d23), Color::FromRgb(0x1d4d23), false, {}),
        true));
  }
}

}  // namespace

void PaintCardLooks(CardCatalogue& catalogue) {
  PaintShared(catalogue);
  PaintColourFrames(catalogue);
  // Made after PaintShared, which fills the three kit fields copied here. One object serves the
  // looks of all cards, replacements included.
  auto shared = std::make_shared<LevelLookShared>(catalogue.style);
  shared->overlayTexture = catalogue.looks.overlayTexture;
  shared->cardBackMaterial = catalogue.looks.cardBackMaterial;
  shared->cardMesh = catalogue.looks.cardMesh;
  for (auto& list : catalogue.androidCardsDataList) {
    for (auto& card : list.cardsData) PaintCard(*card, shared);
    if (list.themeRewardPoster) {
      list.themeRewardPoster->mainTexture =
          card_art::ThemePoster(list.themeRewardPoster->name, list.themeRewardPoster->color);
      list.themeRewardPoster->color = Color::White();
    }
  }
  for (auto& pair : catalogue.noPokemonReplacement) PaintCard(*pair.replacement, shared);
  PaintSimplifiedLooks(catalogue);
}

}  // namespace deckrunner
