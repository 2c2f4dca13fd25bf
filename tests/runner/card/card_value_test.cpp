/*
 * Covers what happens when the value of the card changes: rounding and the lower limit, popups and
 * the price tag, the level check against the thresholds, and the burn that swaps the materials.
 * Most tests place the card, set cardValue or cardLevel directly and then call CardValueChanging
 * or CardLevelCheck. The level itself changes within that call, while colours, materials and
 * popups need Run to play out.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/game_hooks.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/services/haptics.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_fixture.h"

namespace deckrunner {
namespace {

using testing::LookedCatalogue;

class CardValueTest : public testing::RunnerCardTest {
 protected:
  // Texts of the popups standing on the price tag.
  std::vector<std::string> Popups() {
    std::vector<std::string> texts;
    // Children are read in order, so the texts come out oldest first. Destroyed popups are
    // skipped, as they may still be listed under the tag.
    for (engine::GameObject* child : card().priceTag->transform().children())
      if (child->name == "Price Popup" && !child->isDestroyed())
        texts.push_back(child->GetComponent<engine::TextMesh>()->text);
    return texts;
  }
  std::string PriceTag() { return card().priceTagText->text; }
  bool AnyParticlesEmitting() {
    for (const auto& p : card().upgradingParticles)
      if (p->isEmitting()) return true;
    return false;
  }
  void ClearParticles() {
    for (const auto& p : card().upgradingParticles) {
      // Stop ends the emission and Clear removes particles already in the air, so an earlier burst
      // cannot be mistaken for a new one.
      p->Stop();
      p->Clear();
    }
  }
};

TEST_F(CardValueTest, ChangesAreRoundedHalvesToEvenAndTheValueNeverDropsBelowTen) {
  Begin();
  Place();
  struct Case {
    float start, amount, end;
  } cases[] = {{50, 2.5f, 52}, {50, 3.5f, 54},  {50, -0.5f, 50}, {50, 0, 50},
               {12, -100, 10}, {20, -9.6f, 10}, {9, 0.4f, 10}};
  for (const Case& c : cases) {
    card().cardValue = c.start;
    card().CardValueChanging(c.amount, false);
    EXPECT_FLOAT_EQ(card().cardValue, c.end) << c.start << " + " << c.amount;
  }
  // A change that is not a number must be dropped, since adding it would spoil the value for good.
  // The 10 is left over from the last row above.
  card().CardValueChanging(std::numeric_limits<float>::quiet_NaN(), true);
  EXPECT_FLOAT_EQ(card().cardValue, 10);
}

TEST_F(CardValueTest, PopupsAndPriceTagShowScaledAmountsWithOneSign) {
  // The multiplier affects what is shown, not what is stored: the starting value of 10 appears as
  // $20.
  Begin([](GameManager& game) { game.game_values_multiplier = 2; });
  Place();
  EXPECT_EQ(PriceTag(), "$20");
  card().cardValue = 100;
  card().CardValueChanging(-30, true);
  // 100 - 30 = 70, shown doubled as $140.
  EXPECT_EQ(PriceTag(), "$140");
  card().CardValueChanging(45, true);
  // Without a popup the tag still follows: 70 + 45 + 5 = 120 is shown as $240.
  card().CardValueChanging(5, false);
  EXPECT_EQ(Popups(), (std::vector<std::string>{"-$60", "+$90"}));
  EXPECT_EQ(PriceTag(), "$240");
  EXPECT_EQ(haptics().PlayCount(engine::HapticPattern::Warning), 1);
  // Both gains give the selection haptic, although the second one shows no popup.
  EXPECT_EQ(haptics().PlayCount(engine::HapticPattern::Selection), 2);
  Run(0.85f);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(CardValueTest, ThePriceTagFlashesTheColourOfTheChangeAndReturnsToRest) {
  Begin();
  Place();
  // The material is kept by shared pointer, so later reads see the colour as the flash animates
  // it.
  const engine::MaterialPtr plate =
      card().priceTag->GetComponent<engine::MeshRenderer>()->material();
  const auto& colours = card().priceTagColors;
  // Entry 0 is the colour at rest, 1 that of a gain and 2 that of a loss.
  EXPECT_EQ(plate->color, colours[0]);
  card().CardValueChanging(-5, false);
  Run(0.5f);
  EXPECT_EQ(plate->color, colours[2]);
  // This gain arrives while the plate still has the colour of the loss. The older flash must not
  // go on writing, or it would pull the colour back.
  card().CardValueChanging(5, false);
  Run(0.5f);
  EXPECT_EQ(plate->color, colours[1]) << "a new flash takes over";
  Run(0.55f);
  EXPECT_EQ(plate->color, colours[0]);
}

TEST_F(CardValueTest, TheLinearAlbumPageIsTheLastFullSixBelowTheLevel) {
  Begin([](GameManager& game) { game.linear_progression = true; });
  Place();
  std::vector<int> shown, kept;
  Hooks().setLinearEolCard = [&shown](int page) { shown.push_back(page); };
  Hooks().keepLinearEolCard = [&kept](int page) { kept.push_back(page); };
  struct Case {
    // The page is the largest multiple of six not above the level: 17 gives 12 and 35 gives 30.
    int levels, level, page;
  } cases[] = {{36, 0, 0},   {36, 5, 0}, {36, 6, 6}, {36, 17, 12},
               {36, 35, 30}, {8, 7, 6},  {6, 5, 0},  {12, 12, 6}};
  auto data = std::make_shared<CardData>();
  for (const Case& c : cases) {
    data->cardLevelData.assign(static_cast<std::size_t>(c.levels), CardLevelData{});
    card().cardData = data;
    card().cardLevel = c.level;
    EXPECT_EQ(card().LinearEolPage(), c.page) << c.levels << " levels at " << c.level;
  }
  // The card still has the 12 levels of the last row, so level 20 is out of range too and gives
  // page 6.
  card().cardLevel = 20;
  card().UpdateLinearCardEol();
  card().KeepingLinearCardEol();
  // With linear progression off neither call may reach its hook, so each list keeps its single
  // entry.
  game().linear_progression = false;
  card().UpdateLinearCardEol();
  card().KeepingLinearCardEol();
  EXPECT_EQ(shown, std::vector<int>{6});
  EXPECT_EQ(kept, std::vector<int>{6});
}

TEST_F(CardValueTest, LevelFollowsTheThresholdsBothWays) {
  Begin({}, LookedCatalogue({0, 100, 250}));
  Place();
  ASSERT_EQ(card().cardLevelsValues.size(), 4u);
  EXPECT_EQ(card().cardLevelsValues.back(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(card().maximumCardLevel, 2);
  struct Case {
    int from;
    float value;
    int level;
  } cases[] = {{0, 100, 1}, {0, 99, 0},  {0, 250, 2}, {0, 1e9f, 2}, {2, 1e9f, 2},
               {1, 100, 1}, {2, 249, 1}, {2, 50, 0},  {1, 10, 0}};
  for (const Case& c : cases) {
    card().cardLevel = c.from;
    card().cardValue = c.value;
    // Called directly, so the value is compared as set, without the rounding of CardValueChanging.
    card().CardLevelCheck();
    EXPECT_EQ(card().cardLevel, c.level) << "from " << c.from << " at " << c.value;
  }
}

TEST_F(CardValueTest, ParticlesPlayForEvolutionsOnlyInTheColourOfTheNewLevel) {
  Begin({}, LookedCatalogue({0, 100, 250}));
  Place();
  card().cardLevel = 2;
  card().cardValue = 20;
  // Removes particles left from the start, so the check after the downgrade sees only what that
  // downgrade emits.
  ClearParticles();
  card().CardLevelCheck();
  EXPECT_EQ(card().cardLevel, 0);
  EXPECT_TRUE(card().isCardDowngrading);
  EXPECT_FALSE(AnyParticlesEmitting());

  card().cardValue = 300;
  card().CardLevelCheck();
  EXPECT_EQ(card().cardLevel, 2);
  EXPECT_TRUE(card().isCardUpgrading);
  EXPECT_TRUE(AnyParticlesEmitting());
  // Level 2 takes entry 1, as level 0 has no evolution that leads to it.
  EXPECT_EQ(card().upgradingParticles[0]->startColor, card().upgradingParticlesColors[1]);
}

TEST_F(CardValueTest, LinearEvolutionsRotateThroughFiveColours) {
  Begin([](GameManager& game) { game.linear_progression = true; });
  Place();
  ASSERT_EQ(card().cardData->cardInformation.cardType, CardType::Linear);
  const auto& colours = card().upgradingParticlesColors;
  for (int step = 0; step < 7; ++step) {
    // Going back to level 0 makes each pass a fresh evolution to level 1, so only the running
    // counter can change the colour.
    card().cardLevel = 0;
    card().cardValue = 100;  // level 1 of the small linear cards
    card().CardLevelCheck();
    EXPECT_EQ(card().upgradingParticles[0]->startColor, colours[static_cast<std::size_t>(step % 5)])
        << "evolution " << step;
  }
  // Seven evolutions leave the counter at 7 % 5 = 2, the entry for the next one.
  EXPECT_EQ(card().particlesNumber, 2);
}

TEST_F(CardValueTest, EvolvingBurnsGreenThenShowsTheNewLevel) {
  Begin({}, LookedCatalogue({0, 100, 250}));
  Place();
  EXPECT_EQ(SlotName(1), "Card 0-0 L0 slot 1");
  const auto& levels = card().cardData->cardLevelData;
  // The burn writes its fade and colour into these materials; without own copies it would alter
  // the ones held by the catalogue.
  EXPECT_NE(Slot(1), levels[0].levelMaterials[1].get()) << "the card writes to its own copies";

  // 10 + 150 = 160 passes the threshold 100 but not 250, so the card rises by exactly one level.
  card().CardValueChanging(150, true);
  EXPECT_EQ(card().cardLevel, 1);
  // A moment in the middle of the burn: the level has already changed, but the old material is
  // still the one on the card.
  Run(0.15f);
  ASSERT_NE(Slot(1), nullptr);
  EXPECT_GT(Slot(1)->GetFloat("_FadeAmount"), 0);
  EXPECT_EQ(Slot(1)->GetColor("_FadeBurnColor"), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(SlotName(1), "Card 0-0 L0 slot 1") << "the swap waits for the card to burn away";
  Run(1);
  EXPECT_EQ(SlotName(1), "Card 0-0 L1 slot 1");
  EXPECT_FLOAT_EQ(Slot(1)->GetFloat("_FadeAmount"), -0.1f);
  EXPECT_FALSE(card().isCardUpgrading);
  EXPECT_EQ(card().cardPower, levels[1].cardPower);
  ASSERT_TRUE(card()._levelBoardMeshRenderer);
  // The level board takes its materials from the new level as well.
  EXPECT_EQ(card()._levelBoardMeshRenderer->materials, levels[1].battleMaterials);
  EXPECT_EQ(card().cardAnimator->triggerHistory().back(), "cardUpgrade");
}

TEST_F(CardValueTest, DevolvingBurnsRedAndFallsBack) {
  Begin({}, LookedCatalogue({0, 100, 250}));
  Place();
  card().cardValue = 260;
  // The change of 0 triggers the level check for the 260 set by hand, which is above the threshold
  // 250.
  card().CardValueChanging(0, false);
  Run(1);
  EXPECT_EQ(card().cardLevel, 2);
  EXPECT_EQ(SlotName(3), "Card 0-0 L2 slot 3");

  // 260 - 200 = 60 is below both 250 and 100.
  card().CardValueChanging(-200, true);
  EXPECT_EQ(card().cardLevel, 0) << "two thresholds in one check";
  Run(0.15f);
  EXPECT_EQ(Slot(3)->GetColor("_FadeBurnColor"), engine::Color(1, 0, 0, 1));
  Run(1);
  EXPECT_EQ(SlotName(3), "Card 0-0 L0 slot 3");
  EXPECT_FLOAT_EQ(Slot(3)->GetFloat("_FadeAmount"), -0.1f);
  EXPECT_FALSE(card().isCardDowngrading);
  EXPECT_EQ(card().cardPower, card().cardData->cardLevelData[0].cardPower);
}

TEST_F(CardValueTest, DirectLevelChangesStayWithinTheLevels) {
  Begin({}, LookedCatalogue({0, 100, 250}));
  Place();
  card().UpgradeCardLevel();
  EXPECT_FLOAT_EQ(card().cardValue, 100);
  EXPECT_EQ(card().cardLevel, 1);
  card().UpgradeCardLevel();
  EXPECT_EQ(card().cardLevel, 2);
  // Already on the last level, so neither level nor value may change.
  card().UpgradeCardLevel();
  EXPECT_EQ(card().cardLevel, 2);
  EXPECT_FLOAT_EQ(card().cardValue, 250);
  card().DowngradeCardLevel();
  EXPECT_FLOAT_EQ(card().cardValue, 100);
  EXPECT_EQ(card().cardLevel, 1);
  card().DowngradeCardLevel();
  card().DowngradeCardLevel();
  EXPECT_EQ(card().cardLevel, 0);
  // Direct level changes set the value to the price of the level, so it can be 0 here, below the
  // minimum of 10 that CardValueChanging keeps.
  EXPECT_FLOAT_EQ(card().cardValue, 0) << "the first level's price";
  card().RvUpgradeLinearCardLevel(1);
  EXPECT_EQ(card().cardLevel, 1);
  EXPECT_FLOAT_EQ(card().cardValue, 100);
  // Level 2 is the last one and -3 lies below the range; both requests leave the card at level 1.
  card().RvUpgradeLinearCardLevel(2);
  card().RvUpgradeLinearCardLevel(-3);
  EXPECT_EQ(card().cardLevel, 1) << "the last level and levels below 0 are not offered";
  Run(1);
  EXPECT_EQ(SlotName(1), "Card 0-0 L1 slot 1");
}

}  // namespace
}  // namespace deckrunner
