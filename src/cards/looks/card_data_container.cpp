/*
 * Rearranges the material slots of a private card copy for the chosen simplified look.
 * ReassingAppropriateMaterials copies the card, picks the method listed for the variant number and
 * runs it once. That method finds the variant's set for each level's rarity and writes its
 * materials into the slots, whose layout depends on rarity and on whether the character is a
 * beast.
 */
#include "cards/looks/card_data_container.h"

#include <string_view>
#include <utility>

#include "cards/looks/card_look_kit.h"
#include "cards/rarity.h"
#include "core/game_manager.h"

namespace deckrunner {
namespace {

constexpr std::size_t kSlots = 8;

bool IsBeast(const CardLevelData& level) {
  return level.characterName.find("Beast") != std::string::npos;
}

// Entry N of a by-power list, or empty when the list has no such entry.
engine::MaterialPtr ByPower(const MaterialList& list, int n) {
  return n >= 0 && static_cast<std::size_t>(n) < list.size() ? list[static_cast<std::size_t>(n)]
                                                             : nullptr;
}

}  // namespace

CardDataContainer::CardDataContainer(const CardLookKit& kit)
    : _variants(kit.variants),
      _specialMaterialsForLevelNumbersV3(kit.specialMaterialsForLevelNumbersV3),
      _specialMaterialsForLevelNumbersV4(kit.specialMaterialsForLevelNumbersV4),
      _levelMaterialsForBeastVariant1(kit.levelMaterialsForBeastVariant1) {}

// Works once per component: a later call returns at once, even with another card.
void CardDataContainer::ReassingAppropriateMaterials(const CardData& cardData) {
  if (_alreadyRegenerated) return;
  cardDataWithNewMaterials = std::make_shared<CardData>(cardData);
  _methodsContainers = {{1, [this] { ChangeMaterialsVariant1(); }},
                        {2, [this] { ChangeMaterialsVariant2And3(); }},
                        {3, [this] { ChangeMaterialsVariant2And3(); }}};
  GameManager* game = GameManager::instance.get();
  // A number with no method, such as 0, leaves the copy with its original materials, and the work
  // still counts as done.
  _variantNumber = game ? game->card_background_simple_variant : 1;
  for (const auto& container : _methodsContainers)
    if (container.variantNumber == _variantNumber) {
      container.materialsChangedMethod();
      break;
    }
  _alreadyRegenerated = true;
}

const CardDataContainer::TestingVariant* CardDataContainer::CurrentVariant() const {
  for (const TestingVariant& v : _variants)
    if (v.variantNumber == _variantNumber) return &v;
  return nullptr;
}

void CardDataContainer::ChangeMaterialsVariant1() {
  const TestingVariant* variant = CurrentVariant();
  if (!variant) return;
  for (CardLevelData& level : cardDataWithNewMaterials->cardLevelData) {
    const CardMaterialsContainer* c = variant->Find(level.rarity);
    if (!c) continue;
    // Edit() gives this copy its own list, so the look shared with the catalogue card stays
    // unchanged.
    MaterialList& m = level.levelMaterials.Edit();
    // Slots up to 7 are written below, so shorter lists are first padded with empty materials.
    m.resize(std::max(m.size(), kSlots));
    // Power 1 reads entry 0; a power of 0 gives -1, for which ByPower returns an empty material.
    const int n = level.cardPower - 1;
    const bool commonOrUncommon =
        level.rarity == RRarity::common || level.rarity == RRarity::unCommon;
    if (!IsBeast(level) && level.rarity == RRarity::unCommon) {
      // The slots start again empty, then old slot 4 moves to 5 and old slot 6 to 7 to make room
      // for the level background and rarity text.
      MaterialList old = std::exchange(m, MaterialList(kSlots));
      m[0] = old[0];
      m[4] = c->levelBackground;
      m[5] = old[4];
      m[6] = c->rarityText;
      m[7] = old[6];
    } else if (IsBeast(level)) {
      // Beasts of the higher rarities have slot 4 emptied.
      m[4] = commonOrUncommon ? c->levelBackground : nullptr;
      m[5] = ByPower(_levelMaterialsForBeastVariant1, n);
      m[6] = c->rarityText;
    } else if (level.rarity == RRarity::common) {
      m[4] = c->levelBackground;
      m[6] = c->rarityText;
    } else {
      m[5] = c->rarityText;
    }
    // Set last because these three slots are the same for every branch, including the rebuilt
    // uncommon list.
    m[1] = c->background;
    m[2] = nullptr;
    m[3] = c->frame;
  }
}

// Both variants share one layout, differing in the number list and in a final swap for variant 3.
void CardDataContainer::ChangeMaterialsVariant2And3() {
  const TestingVariant* variant = CurrentVariant();
  if (!variant) return;
  const MaterialList& numbers =
      _variantNumber == 2 ? _specialMaterialsForLevelNumbersV3 : _specialMaterialsForLevelNumbersV4;
  for (CardLevelData& level : cardDataWithNewMaterials->cardLevelData) {
    const CardMaterialsContainer* c = variant->Find(level.rarity);
    if (!c) continue;
    MaterialList& m = level.levelMaterials.Edit();
    m.resize(std::max(m.size(), kSlots));
    const engine::MaterialPtr number = ByPower(numbers, level.cardPower - 1);
    const bool common = level.rarity == RRarity::common;
    m[1] = c->background;
    m[2] = nullptr;
    m[3] = c->frame;
    // Tested before the beast check, so a common beast gets the common layout.
    if (common) {
      m[4] = c->levelBackground;
      m[5] = number;
      m[6] = c->rarityText;
    } else if (IsBeast(level)) {
      m[4] = number;
      m[5] = c->rarityText;
      m[6] = nullptr;
    } else {
      m[4] = number;
      m[5] = c->rarityText;
    }
    // Moves the power number to another slot and brings that slot's material back in exchange: 5
    // to 7 for common, 4 to 7 for beasts, 4 to 6 for the rest.
    if (_variantNumber == 3) {
      if (common)
        std::swap(m[5], m[7]);
      else if (IsBeast(level))
        std::swap(m[4], m[7]);
      else
        std::swap(m[4], m[6]);
    }
  }
}

}  // namespace deckrunner
