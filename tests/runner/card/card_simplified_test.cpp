/*
 * Checks the simple card background, where a model chosen by the rarity of the level replaces the
 * standard card model. Open switches the setting on with a variant and places the card on a
 * painted catalogue. The tests then raise the level or change the character and look at the active
 * model, its material slots and the copied card data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/card_art.h"
#include "cards/looks/card_data_container.h"
#include "cards/looks/r_card_model.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_fixture.h"

namespace deckrunner {
namespace {

// The small catalogue with its painted looks, which the simplified models need; painted once, as
// the card only reads it.
std::shared_ptr<CardCatalogue> PaintedCatalogue() {
  // The lambda runs on the first call only and later calls share the result, so a test that
  // changed this catalogue would affect the tests after it.
  static const std::shared_ptr<CardCatalogue> painted = [] {
    auto catalogue = testing::LookedCatalogue();
    PaintCardLooks(*catalogue);
    return catalogue;
  }();
  return painted;
}

class CardSimplifiedTest : public testing::RunnerCardTest {
 protected:
  void Open(int variant) {
    Begin(
        [variant](GameManager& game) {
          game.card_background_simple = true;
          game.card_background_simple_variant = variant;
        },
        PaintedCatalogue());
    Place();
  }
  std::string ModelRarity() {
    const auto* model = card().card->GetComponent<RCardModel>();
    // Without an RCardModel the name is empty, so a comparison fails instead of the test crashing.
    return model ? model->rarity : "";
  }
  engine::GameObject& StandardModel() {
    // Looked up by name under the holder, because card().card refers to the simplified model once
    // that has taken over.
    return card().cardHolder->transform().Find("Card")->gameObject();
  }
};

TEST_F(CardSimplifiedTest, TheModelOfTheLevelsRarityStandsInForTheCard) {
  Open(3);
  EXPECT_EQ(ModelRarity(), "Common");
  EXPECT_FALSE(StandardModel().activeSelf());
  EXPECT_TRUE(card().card->activeInHierarchy());
  EXPECT_EQ(card().cardSkinnedMesh->materials.size(), 6u) << "the common body keeps six slots";

  card().cardValue = 100;
  // A change of 0 still runs the level check, so the value of 100 set by hand lifts the card to
  // level 1. Run(1) then gives the burn time to end and the model to be swapped.
  card().CardValueChanging(0, false);
  Run(1);
  EXPECT_EQ(card().cardLevel, 1);
  EXPECT_EQ(ModelRarity(), "Rare");
  EXPECT_EQ(card().cardSkinnedMesh->materials.size(), 5u);
  const auto* banner = card().card->transform().Find("Banner");
  ASSERT_NE(banner, nullptr);
  const auto& bannerSlots = banner->gameObject().GetComponent<engine::MeshRenderer>()->materials;
  ASSERT_GE(bannerSlots.size(), 2u);
  EXPECT_TRUE(bannerSlots[1]) << "the rarity plate moved onto the banner";
  // -0.1 is the fade at rest; a higher value would mean the burn has not been reset on the new
  // model.
  EXPECT_FLOAT_EQ(card().cardSkinnedMesh->materials[1]->GetFloat("_FadeAmount"), -0.1f);
}

TEST_F(CardSimplifiedTest, AnotherCharacterGetsItsOwnSimplifiedCopy) {
  Open(1);
  const CardDataPtr first = card().cardData;
  EXPECT_NE(first, cards().CardAt(0, 0)) << "the card runs on the simplified copy";
  card().SetCardData(cards().CardAt(1, 1));
  Step(3);
  ASSERT_TRUE(card().cardData);
  EXPECT_EQ(card().cardData->cardInformation.cardType, CardType::Beast);
  EXPECT_EQ(card().cardData->cardInformation.ID, 1);
  // The materials must be those of the container's current copy, so a copy left from the first
  // character would fail here.
  EXPECT_EQ(
      card().cardData->cardLevelData[0].levelMaterials[1],
      card()._cardDataContainer->cardDataWithNewMaterials->cardLevelData[0].levelMaterials[1]);
  // The change of character must not stack a second container on the card object.
  EXPECT_EQ(card().gameObject().GetComponents<CardDataContainer>().size(), 1u);
}

}  // namespace
}  // namespace deckrunner
