#include <gtest/gtest.h>

#include "cards/card_content_loader.h"

namespace deckrunner {
namespace {

std::shared_ptr<CardCatalogue> Load() {
  CardCatalogueLoad load = LoadCardCatalogue(DR_ASSETS_DIR);
  EXPECT_TRUE(load) << load.error->Message();
  return load.catalogue;
}

// Start-up makes no level's look: only the levels something reads are built.
TEST(LevelLooks, OnlyTheLevelsReadAreMade) {
  auto catalogue = Load();
  ASSERT_TRUE(catalogue);
  const auto& cards = catalogue->androidCardsDataList[0].cardsData;
  for (const auto& card : cards)
    for (const CardLevelData& level : card->cardLevelData) {
      EXPECT_TRUE(level.levelMaterials.deferred());
      EXPECT_TRUE(level.lockedLevelMaterials.deferred());
      EXPECT_TRUE(level.battleMaterials.deferred());
      EXPECT_FALSE(level.cardTexture->pixels.painted());
    }
  const CardLevelData& shown = cards[0]->cardLevelData[1];
  ASSERT_EQ(shown.levelMaterials.size(), 8u);
  // The three lists of a level come from one look: the locked one shares its unchanged slots.
  EXPECT_EQ(shown.lockedLevelMaterials[0], shown.levelMaterials[0]);
  EXPECT_EQ(shown.battleMaterials.size(), 5u);
  EXPECT_TRUE(cards[0]->cardLevelData[2].levelMaterials.deferred());
  EXPECT_TRUE(cards[1]->cardLevelData[1].levelMaterials.deferred());
}

// A copy of a card (the runner card's simplified look rearranges one) shows the same materials
// until it changes its own lists, which never reach the catalogue's card.
TEST(LevelLooks, CopiesShareUntilTheyChange) {
  auto catalogue = Load();
  ASSERT_TRUE(catalogue);
  const CardData& original = *catalogue->androidCardsDataList[1].cardsData[0];
  CardData copy = original;
  EXPECT_EQ(copy.cardLevelData[0].levelMaterials, original.cardLevelData[0].levelMaterials);
  const MaterialList before = original.cardLevelData[0].levelMaterials;
  MaterialList& edited = copy.cardLevelData[0].levelMaterials.Edit();
  edited[2] = nullptr;
  edited.push_back(before[1]);
  EXPECT_FALSE(copy.cardLevelData[0].levelMaterials.deferred());
  EXPECT_EQ(original.cardLevelData[0].levelMaterials, before);
  EXPECT_EQ(copy.cardLevelData[0].levelMaterials.size(), before.size() + 1);
  EXPECT_EQ(copy.cardLevelData[0].levelMaterials[1], before[1]);
}

}  // namespace
}  // namespace deckrunner
