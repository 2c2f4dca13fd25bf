/*
 * Checks what a colour change does to a placed card: glow, frame, whole-card tint, saved colour
 * and power. Each test switches on the game options it needs in Begin, places the card, calls
 * CardColorChanging and then reads the materials by slot. The second argument tells whether a gate
 * caused the change; without one, the saved colour comes into play. Colours run from 1 to 3, with
 * 0 for none, so lists that hold one entry per colour are read at colour - 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_fixture.h"

namespace deckrunner {
namespace {

using engine::Color;
using testing::LookedCatalogue;

class CardColorTest : public testing::RunnerCardTest {
 protected:
  // Places the card with a glow texture per colour.
  void PlaceWithGlows() {
    for (int c = 1; c <= 3; ++c)
      glows_.push_back(std::make_shared<engine::Texture>("glow " + std::to_string(c), 2, 2));
    Place([this](CardController& card) { card.cardColorBackgrounds = glows_; });
  }
  // Kept so that a test can compare the texture on a slot with the very object the card was given.
  std::vector<engine::TexturePtr> glows_;
};

TEST_F(CardColorTest, AColourGateLaysItsGlowOverTheBackgroundAndTheSheen) {
  Begin();
  PlaceWithGlows();
  card().CardColorChanging(2, true);
  EXPECT_EQ(card().cardColor, 2);
  for (int slot : {1, 2}) {
    ASSERT_NE(Slot(slot), nullptr);
    EXPECT_EQ(Slot(slot)->GetColor("_OverlayColor"), Color::Black()) << slot;
    EXPECT_EQ(Slot(slot)->GetTexture("_GlowTex"), glows_[1]) << slot;
    EXPECT_FLOAT_EQ(Slot(slot)->GetFloat("_Glow"), 0.5f) << slot;
  }
  EXPECT_EQ(card().colorUpgradingParticles[0]->startColor, card().colorUpgradingParticlesColors[1]);
  EXPECT_TRUE(card().colorUpgradingParticles[0]->isEmitting());
  EXPECT_EQ(card().cardAnimator->triggerHistory().back(), "cardUpgrade");

  // Going back to colour 0 must undo each glow property, or the old glow would stay on the card.
  card().CardColorChanging(0, true);
  EXPECT_EQ(Slot(1)->GetColor("_OverlayColor"), Color::White());
  EXPECT_EQ(Slot(1)->GetTexture("_GlowTex"), nullptr);
  EXPECT_FLOAT_EQ(Slot(1)->GetFloat("_Glow"), 0);
}

TEST_F(CardColorTest, TheSimplifiedLookLeavesTheSheenAlone) {
  Begin([](GameManager& game) { game.card_background_simple = true; });
  PlaceWithGlows();
  card().CardColorChanging(3, true);
  EXPECT_EQ(Slot(1)->GetTexture("_GlowTex"), glows_[2]);
  ASSERT_NE(Slot(2), nullptr);
  // The property is absent, not merely white: in this look the sheen's overlay is never written.
  EXPECT_FALSE(Slot(2)->HasProperty("_OverlayColor"));
}

TEST_F(CardColorTest, ColourFramesComeFromTheLevelWhenItHasEnoughElseFromTheCatalogue) {
  auto catalogue = LookedCatalogue({0, 100, 250});
  auto& level0 = catalogue->androidCardsDataList[0].cardsData[0]->cardLevelData[0];
  // The level's own frames serve only while there are more of them than the colour number. With
  // two, colour 1 passes (2 > 1) and takes the first, while colour 2 fails and falls back to the
  // catalogue's set for the card's level.
  level0.colorFrameMaterials = {std::make_shared<engine::Material>("own silver"),
                                std::make_shared<engine::Material>("own gold")};
  Begin([](GameManager& game) { game.colored_card_frame_when_transforming = true; }, catalogue);
  Place();
  card().CardColorChanging(1, true);
  EXPECT_EQ(SlotName(3), "own silver");
  card().CardColorChanging(2, true);
  EXPECT_EQ(SlotName(3), "frame set 0 gold") << "two own frames are not more than colour 2";
  card().cardLevel = 2;
  card().CardColorChanging(3, true);
  EXPECT_EQ(SlotName(3), "frame set 2 diamond");
  card().CardColorChanging(0, true);
  EXPECT_EQ(SlotName(3), "Card 0-0 L2 slot 3");
}

TEST_F(CardColorTest, TheWholeCardTintFadesInToTheColourOfTheGate) {
  Begin([](GameManager& game) { game.color_whole_card_when_transforming = true; });
  Place();
  // The tint is an extra material after the others, hence slot 8 of nine.
  ASSERT_EQ(card().cardSkinnedMesh->materials.size(), 9u);
  EXPECT_EQ(SlotName(8), "whole card");
  EXPECT_EQ(Slot(8)->color, Color::Clear());
  card().CardColorChanging(2, true);
  // The fade is still under way after 1 s and done by 2.2 s.
  Run(1);
  const Color halfway = Slot(8)->color;
  EXPECT_GT(halfway.r, 0);
  EXPECT_LT(halfway.r, 1);
  Run(1.2f);
  EXPECT_EQ(Slot(8)->color, cards().wholeCardColors[1]);

  // A refresh starts the tint over.
  card().CardColorChanging(3, true);
  card().RefreshCardMaterials();
  // This is as long as the whole fade took above. A tint that is still clear shows that the
  // refresh also ended the running fade, which would otherwise have coloured the new material.
  Run(2.2f);
  EXPECT_EQ(Slot(8)->color, Color::Clear());
}

TEST_F(CardColorTest, WithoutAGateTheSavedColourReturnsUnlessTheCardKeepsABetterOne) {
  struct Case {
    bool keep;
    // Without keep, the saved colour wins even when it is lower (3 becomes 1). With keep, the
    // higher of the two wins, so 3 stays over 1, and 0 gives way to 2.
    int current, saved, result;
  } cases[] = {{false, 1, 3, 3}, {false, 3, 1, 1}, {true, 3, 1, 3}, {true, 0, 2, 2}};
  Begin();
  Place();
  for (const Case& c : cases) {
    game().keep_card_color = c.keep;
    record().cardColor[0] = c.saved;
    card().cardColor = c.current;
    card().CardColorChanging(c.current, false);
    EXPECT_EQ(card().cardColor, c.result) << c.keep << " " << c.current << " " << c.saved;
  }
}

TEST_F(CardColorTest, UnderLinearProgressionTheColourAddsToThePower) {
  Begin([](GameManager& game) {
    game.linear_progression = true;
    game.keep_card_color = true;
  });
  Place();
  card().CardColorChanging(2, true);
  card().cardValue = 100;
  // A change of 0 leaves the value at 100 and makes the card work out its level from it, here
  // index 1. Colour 2 then adds 2 to that level's power.
  card().CardValueChanging(0, false);
  Run(1);
  const CardLevelData& level = card().cardData->cardLevelData[1];
  EXPECT_EQ(card().cardPower, level.cardPower + 2);
  EXPECT_EQ(card().levelBoardMaterials,
            (MaterialList{level.battleMaterials[0], level.battleMaterials[3]}));
}

}  // namespace
}  // namespace deckrunner
