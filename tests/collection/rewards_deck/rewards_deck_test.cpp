#include "collection/rewards_deck/rewards_deck.h"

#include <gtest/gtest.h>

#include <memory>

#include "cards/card_helpers.h"
#include "cards/cards_fixture.h"
#include "collection/rewards_deck/poster_wall.h"
#include "collection/rewards_deck/reward_cabinet.h"
#include "collection/rewards_deck/rewards_deck_dump.h"
#include "collection/rewards_deck/rewards_deck_template.h"
#include "core/game_hooks.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/toggle.h"

namespace deckrunner::testing {
namespace {

engine::MaterialPtr Named(const std::string& name) {
  return std::make_shared<engine::Material>(name);
}

// A character of `levels` levels with a model on every level and its two posters.
CardDataPtr Character(CardType type, int id, int levels) {
  auto card = std::make_shared<CardData>();
  card->cardInformation.cardType = type;
  card->cardInformation.ID = id;
  card->cardInformation.cardPosterLocked = {Named("locked " + std::to_string(id))};
  card->cardInformation.cardPosterUnlocked = {Named("lit " + std::to_string(id))};
  for (int l = 0; l < levels; ++l) {
    CardLevelData level;
    level.cardLevel = l;
    level.characterName = "Level " + std::to_string(l);
    level.cardModel = [](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
      return world.CreateObject("Model", parent);
    };
    card->cardLevelData.push_back(level);
  }
  return card;
}

CardVariables Owning(std::vector<int> levels, int size) {
  CardVariables record;
  record.cardsUnlocked.assign(static_cast<std::size_t>(size), false);
  for (int l : levels) record.cardsUnlocked[static_cast<std::size_t>(l)] = true;
  return record;
}

TEST(PosterWallTest, PostersOfAPartialCollection) {
  CardDatasType type;
  type.themeRewardPoster = Named("theme");
  type.cardsData = {Character(CardType::Beast, 0, 6), Character(CardType::Beast, 1, 6),
                    Character(CardType::Beast, 2, 8), Character(CardType::Beast, 3, 3)};
  const std::vector<CardVariables> saved = {
      Owning({0, 1, 2, 3, 4, 5}, 6),  // all six: lit
      Owning({0, 1, 2, 4, 5}, 6),     // level 3 missing: dark
      Owning({0, 1, 2, 3, 4, 5}, 8),  // first six of eight: lit, once
      Owning({0, 1, 2}, 3)};          // a short character owning all of its levels: lit
  std::vector<std::string> names;
  for (const auto& material : PosterMaterials(type, saved)) names.push_back(material->name);
  EXPECT_EQ(names, (std::vector<std::string>{"theme", "lit 0", "locked 1", "lit 2", "lit 3"}));
  // A character without a saved record owns nothing.
  EXPECT_EQ(PosterMaterials(type, {}).at(1)->name, "locked 0");
}

TEST(PosterWallTest, OneCabinetPerBlockOfSixWithAModel) {
  CardDataPtr card = Character(CardType::Linear, 0, 18);
  EXPECT_EQ(CabinetBlocks(*card), (std::vector<int>{0, 6, 12}));
  EXPECT_FLOAT_EQ(CabinetScrollRange(3), 7);
  card->cardLevelData[6].cardModel = nullptr;
  EXPECT_EQ(CabinetBlocks(*card), (std::vector<int>{0, 12}));
  EXPECT_FLOAT_EQ(CabinetScrollRange(0), 0);
}

class RewardsDeckTest : public CardsTest {
 protected:
  void Build(bool linear) {
    auto catalogue = SmallCatalogue();
    // The linear line of 18 levels with a model on each.
    catalogue->androidCardsDataList[3].cardsData[0] = Character(CardType::Linear, 0, 18);
    game_ = &Launch(
        [&](GameManager& g) {
          g.levelNo = 6;
          g.linear_progression = linear;
        },
        catalogue);
    // The first launch may choose the progression itself; the case sets it.
    game().linear_progression = linear;
    game().gameCardData = cards().CardAt(linear ? 3 : 1, 0);
    deck_ = &SpawnRewardsDeck(world());
    Step();
    ASSERT_TRUE(Hooks().setUpRewardsDeck);
    Hooks().setUpRewardsDeck();
    Step();
  }
  RewardsDeck& deck() { return *deck_; }
  GameManager& game() { return *game_; }
  GameManager* game_ = nullptr;
  RewardsDeck* deck_ = nullptr;
};

TEST_F(RewardsDeckTest, CabinetsShowTheOwnedLevelsOfTheirBlockAndAreMadeAfreshOnReopening) {
  Build(true);
  EXPECT_TRUE(deck().rewardButton->activeSelf());
  const CardData& line = *cards().CardAt(3, 0);
  for (int level : {0, 1, 7, 12, 17}) VariablesExtensions::SaveCard(line, level);
  deck().OpenRewardButton();
  Step();
  ASSERT_EQ(deck().cabinetsAmount, 3);
  const nlohmann::json dump = DescribeRewardsDeck();
  EXPECT_EQ(dump["view"], "cabinets");
  EXPECT_EQ(dump["cabinets"][0]["shownLevels"], nlohmann::json({0, 1, -1, -1, -1, -1}));
  EXPECT_EQ(dump["cabinets"][1]["shownLevels"], nlohmann::json({-1, 7, -1, -1, -1, -1}));
  EXPECT_EQ(dump["cabinets"][2]["shownLevels"], nlohmann::json({12, -1, -1, -1, -1, 17}));
  EXPECT_FLOAT_EQ(dump["scrollRange"].get<float>(), 7);
  EXPECT_TRUE(save().playerSaveData.hasViewedRewardTutorial);

  deck().CloseRewardButton();
  Step();
  EXPECT_EQ(deck().cabinetsAmount, 0);
  EXPECT_TRUE(deck().cabinets.empty());
  deck().OpenRewardButton();
  Step();
  EXPECT_EQ(deck().cabinetsAmount, 3);
  EXPECT_EQ(deck().cabinets.size(), 3u);
}

TEST_F(RewardsDeckTest, ScrollingGlidesAndStopsAtBothEnds) {
  Build(true);
  deck().OpenRewardButton();
  Step();
  engine::Input& input = world().Module<engine::Input>();
  const auto height = [&] { return deck().rewardCabinet->transform().localPosition().y; };
  // A flick upwards: the stack glides on after the finger lifts.
  input.PointerDown(0, {540, 400});
  Step();
  for (int i = 1; i <= 10; ++i) {
    input.PointerMove(0, {540, 400.0f + 40.0f * static_cast<float>(i)});
    Step();
  }
  input.PointerUp(0, {540, 800});
  Step();
  const float lifted = height();
  Step(10);
  EXPECT_GT(height(), lifted);
  Step(600);
  EXPECT_LE(height(), CabinetScrollRange(deck().cabinetsAmount));
  EXPECT_GE(height(), 0);
  // A flick down far past the top end stops at 0.
  input.PointerDown(0, {540, 1500});
  Step();
  for (int i = 1; i <= 20; ++i) {
    input.PointerMove(0, {540, 1500.0f - 60.0f * static_cast<float>(i)});
    Step();
  }
  input.PointerUp(0, {540, 300});
  Step(300);
  EXPECT_FLOAT_EQ(height(), 0);
}

TEST_F(RewardsDeckTest, PosterWallOfTheRunnerTypeWithItsTab) {
  Build(false);
  deck().OpenRewardButton();
  Step();
  EXPECT_TRUE(deck().IsOpen());
  EXPECT_TRUE(deck().rewardPoster->activeSelf());
  EXPECT_TRUE(deck().categoryTabs.at(1)->isOn());
  EXPECT_FALSE(deck().categoryTabs.at(0)->isOn());
  const auto* renderer = deck().rewardPoster->GetComponent<engine::MeshRenderer>();
  // The theme poster and one poster per character of the type (none painted in this catalogue
  // adds nothing).
  EXPECT_EQ(renderer->mesh->submeshCount(), static_cast<int>(renderer->materials.size()));
  deck().categoryTabs.at(2)->SetIsOn(true);
  EXPECT_EQ(deck().PosterType(), 2);
  EXPECT_FALSE(deck().categoryTabs.at(1)->isOn());
  // A tap on the tab already on keeps it on, with its posters.
  deck().categoryTabs.at(2)->OnPointerClick();
  EXPECT_TRUE(deck().categoryTabs.at(2)->isOn());
  EXPECT_EQ(deck().PosterType(), 2);
  // A run cannot start under the open deck, and a started run closes it.
  game().playingState = PlayingState::Playing;
  Step();
  EXPECT_FALSE(deck().IsOpen());
}

}  // namespace
}  // namespace deckrunner::testing
