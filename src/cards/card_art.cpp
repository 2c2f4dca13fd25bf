#include "cards/card_art.h"

#include <algorithm>
#include <map>
#include <utility>

#include "cards/art/card_face_art.h"
#include "cards/art/creature.h"
#include "cards/art/fighter_model.h"
#include "cards/looks/card_meshes.h"
#include "cards/looks/card_models.h"
#include "cards/looks/card_slots.h"
#include "cards/looks/material_replacers.h"
#include "cards/rarity.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::MaterialPtr;
using engine::TexturePtr;

constexpr Color kBurnGreen{0, 1, 0, 1};
constexpr Color kSilhouette{0.1f, 0.1f, 0.14f, 1};
constexpr Color kLockedBackground{0.45f, 0.45f, 0.5f, 1};
// Board power colours for card colour 0 (plain), 1 (silver), 2 (gold) and 3 (diamond).
constexpr Color kBoardPowerColors[4] = {
    {1, 1, 1, 1}, {0.82f, 0.86f, 0.9f, 1}, {1, 0.82f, 0.25f, 1}, {0.6f, 0.95f, 1, 1}};

bool IsBeast(const CardLevelData& level) {
  return level.characterName.find("Beast") != std::string::npos;
}

MaterialPtr Layer(const std::string& name, TexturePtr texture, bool transparent) {
  auto m = std::make_shared<engine::Material>(name, "Card");
  m->mainTexture = std::move(texture);
  m->transparent = transparent;
  m->SetFloat("_FadeAmount", -0.1f);
  m->SetColor("_FadeBurnColor", kBurnGreen);
  return m;
}

// Slots 1 and 2 carry the colour overlay; at rest it shows nothing.
void AddOverlay(engine::Material& m, const TexturePtr& overlay) {
  m.SetTexture("_OverlayTex", overlay);
  m.SetColor("_OverlayColor", Color::White());
  m.SetFloat("_OverlayBlend", 0);
  m.SetFloat("_Glow", 0);
}

MaterialPtr Tinted(const MaterialPtr& source, Color tint) {
  auto m = std::make_shared<engine::Material>(*source);
  m->color = tint;
  return m;
}

// Every picture that more than one level shares, painted once.
class ArtCache {
 public:
  explicit ArtCache(const CardLookStyle& style) : style_(style) {
    for (int r = 0; r < 6; ++r) {
      const RarityLook& look = Look(r);
      backgrounds_.push_back(card_art::Background(look, r));
      frames_.push_back(card_art::Frame(look, r));
      badges_.push_back(card_art::LevelBadge(look));
      rarityLabels_.push_back(card_art::RarityLabel(r, look));
      foils_.push_back(card_art::Foil(r, look));
    }
    sheen_ = card_art::Sheen();
    // The flat pictures start from the slots a rarity's levels share: background, sheen, frame
    // and, on Common cards, the badge.
    for (int r = 0; r < 6; ++r) {
      std::vector<TexturePtr> layers = {Background(r), sheen_, Frame(r)};
      if (r == 0) layers.push_back(Badge(r));
      flatBases_.push_back(card_art::Flatten(layers, "Flat Base"));
    }
  }

  const RarityLook& Look(int r) const { return style_.rarities[static_cast<std::size_t>(r)]; }
  const TexturePtr& Background(int r) const { return backgrounds_[static_cast<std::size_t>(r)]; }
  const TexturePtr& Frame(int r) const { return frames_[static_cast<std::size_t>(r)]; }
  const TexturePtr& Badge(int r) const { return badges_[static_cast<std::size_t>(r)]; }
  const TexturePtr& RarityLabel(int r) const { return rarityLabels_[static_cast<std::size_t>(r)]; }
  const TexturePtr& Foil(int r) const { return foils_[static_cast<std::size_t>(r)]; }
  const TexturePtr& Sheen() const { return sheen_; }
  const TexturePtr& FlatBase(int r) const { return flatBases_[static_cast<std::size_t>(r)]; }

  // The power on the corner badge: plain for Common cards (which have a separate badge), on its
  // own badge in the rarity's colour otherwise.
  const TexturePtr& Power(int power, int r) {
    auto key = std::make_pair(power, r);
    auto it = powers_.find(key);
    if (it != powers_.end()) return it->second;
    const RarityLook& look = Look(r);
    // Dark digits on a light disc with a rim in the frame colour.
    TexturePtr t =
        card_art::PowerNumber(power, look.text, look.frame, r != 0, Lighter(look.accent, 0.6f));
    return powers_.emplace(key, std::move(t)).first->second;
  }
  const TexturePtr& Board(int level, int r) {
    auto key = std::make_pair(level, r);
    auto it = boards_.find(key);
    if (it != boards_.end()) return it->second;
    return boards_.emplace(key, card_art::Board(level, Look(r))).first->second;
  }
  const TexturePtr& BoardPower(int power, int colour) {
    auto key = std::make_pair(power, colour);
    auto it = boardPowers_.find(key);
    if (it != boardPowers_.end()) return it->second;
    return boardPowers_.emplace(key, card_art::BoardPower(power, kBoardPowerColors[colour]))
        .first->second;
  }

 private:
  const CardLookStyle& style_;
  std::vector<TexturePtr> backgrounds_, frames_, badges_, rarityLabels_, foils_, flatBases_;
  TexturePtr sheen_;
  std::map<std::pair<int, int>, TexturePtr> powers_, boards_, boardPowers_;
};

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
  const float plateU0 = 18.0f / 128, plateU1 = 110.0f / 128, plateV0 = 1 - 152.0f / 176,
              plateV1 = 1 - 136.0f / 176;
  kit.bannerMeshV3 = card_meshes::Banner({{0.0f, 0.28f, badgeU0, badgeV0, badgeU1, badgeV1},
                                          {0.3f, 1.0f, plateU0, plateV0, plateU1, plateV1}});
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
  auto paintLevels = [&](const CardData& card) {
    for (std::size_t l = 0; l < card.cardLevelData.size(); ++l)
      for (const MaterialPtr& m : card.cardLevelData[l].colorFrameMaterials)
        if (!m->mainTexture) paint(*m, sets[l % sets.size()].pattern);
  };
  for (const auto& list : catalogue.androidCardsDataList)
    for (const auto& card : list.cardsData) paintLevels(*card);
  for (const auto& pair : catalogue.noPokemonReplacement) paintLevels(*pair.replacement);
}

// Paints one level and returns its portrait.
TexturePtr PaintLevel(const CardData& card, CardLevelData& level, int index, ArtCache& art,
                      const CardLookKit& kit) {
  const int r = std::max(0, RRarity::Index(level.rarity));
  const RarityLook& look = art.Look(r);
  const CardInformation& info = card.cardInformation;
  const int levelCount = static_cast<int>(card.cardLevelData.size());
  const CreatureLook creature =
      DescribeCreature(info.cardName, level.characterName, info.cardType, index, levelCount, r);
  TexturePtr portrait =
      card_art::Portrait(creature, level.characterName, level.cardEnvironmentType, look);

  MaterialPtr background = Layer("Background", art.Background(r), false);
  AddOverlay(*background, kit.overlayTexture);
  MaterialPtr sheen = Layer("Sheen", art.Sheen(), true);
  AddOverlay(*sheen, kit.overlayTexture);
  MaterialPtr frame = Layer("Frame", art.Frame(r), true);
  MaterialPtr power = Layer("Power", art.Power(level.cardPower, r), true);
  MaterialPtr rarity = Layer("Rarity", art.RarityLabel(r), true);
  MaterialPtr picture = Layer("Portrait", portrait, true);
  MaterialPtr foil = Layer("Foil", art.Foil(r), true);

  MaterialList& m = level.levelMaterials;
  m = {kit.cardBackMaterial, background, sheen, frame};
  if (r == 0)
    m.insert(m.end(), {Layer("Badge", art.Badge(r), true), power, rarity, picture});
  else if (IsBeast(level))
    m.insert(m.end(), {power, rarity, foil, picture});
  else
    m.insert(m.end(), {power, rarity, picture, foil});

  level.lockedLevelMaterials.clear();
  for (const MaterialPtr& slot : m) {
    if (slot == background)
      level.lockedLevelMaterials.push_back(Tinted(slot, kLockedBackground));
    else if (slot == picture)
      level.lockedLevelMaterials.push_back(Tinted(slot, kSilhouette));
    else if (slot == foil || slot == sheen)
      level.lockedLevelMaterials.push_back(nullptr);
    else
      level.lockedLevelMaterials.push_back(slot);
  }

  level.battleMaterials = {Layer("Level Board", art.Board(level.cardLevel, r), true)};
  for (int colour = 0; colour < 4; ++colour)
    level.battleMaterials.push_back(
        Layer("Board Power", art.BoardPower(level.cardPower + colour, colour), true));

  // The flat picture stacks the slots in order, as the renderer does.
  std::vector<TexturePtr> layers = {art.FlatBase(r)};
  for (std::size_t s = r == 0 ? 5 : 4; s < m.size(); ++s) layers.push_back(m[s]->mainTexture);
  level.cardTexture = card_art::Flatten(layers, level.characterName);

  engine::MeshPtr mesh = kit.cardMesh;
  MaterialList materials = m;
  std::string name = level.characterName;
  level.cardModel = [mesh, materials, name](engine::World& world,
                                            engine::Transform* parent) -> engine::GameObject& {
    return card_models::SpawnCard(world, parent, mesh, materials, name);
  };
  level.cardCharacter = [creature, name](engine::World& world,
                                         engine::Transform* parent) -> engine::GameObject& {
    return SpawnFighter(world, parent, creature, name);
  };
  return portrait;
}

void PaintCard(CardData& card, ArtCache& art, const CardLookKit& kit) {
  std::vector<TexturePtr> portraits;
  for (std::size_t i = 0; i < card.cardLevelData.size(); ++i)
    portraits.push_back(PaintLevel(card, card.cardLevelData[i], static_cast<int>(i), art, kit));
  // The poster shows the character as it looks on its sixth level (or its last).
  const std::size_t shownLevel = std::min<std::size_t>(5, card.cardLevelData.size() - 1);
  const int r = std::max(0, RRarity::Index(card.cardLevelData[shownLevel].rarity));
  const TexturePtr& portrait = portraits[shownLevel];
  auto poster = Layer("Poster " + card.cardInformation.cardName,
                      card_art::CharacterPoster(portrait, art.Look(r).backgroundBottom), false);
  card.cardInformation.cardPosterUnlocked = {poster};
  card.cardInformation.cardPosterLocked = {Tinted(poster, kSilhouette)};
}

int HighestPower(const CardCatalogue& catalogue) {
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
    CardMaterialsContainer* slots[] = {&set.common, &set.unCommon,  &set.rare,
                                       &set.epic,   &set.legendary, &set.heirloom};
    for (int r = 0; r < 6; ++r) {
      RarityLook look = style.rarities[static_cast<std::size_t>(r)];
      if (variant == 2) {
        look.backgroundTop = Darker(look.backgroundBottom, 0.45f);
        look.backgroundBottom = Darker(look.backgroundBottom, 0.7f);
        look.text = Color::White();
      } else if (variant == 3) {
        look.backgroundTop = Color::White();
        look.backgroundBottom = Lighter(look.backgroundTop, 0.2f);
      }
      CardMaterialsContainer& c = *slots[r];
      c.rarity = std::string(RRarity::all[static_cast<std::size_t>(r)]);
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
  ArtCache art(catalogue.style);
  for (auto& list : catalogue.androidCardsDataList) {
    for (auto& card : list.cardsData) PaintCard(*card, art, catalogue.looks);
    if (list.themeRewardPoster) {
      list.themeRewardPoster->mainTexture =
          card_art::ThemePoster(list.themeRewardPoster->name, list.themeRewardPoster->color);
      list.themeRewardPoster->color = Color::White();
    }
  }
  for (auto& pair : catalogue.noPokemonReplacement)
    PaintCard(*pair.replacement, art, catalogue.looks);
  PaintSimplifiedLooks(catalogue);
}

}  // namespace deckrunner
