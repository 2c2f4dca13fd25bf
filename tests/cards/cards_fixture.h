#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cards/card_catalogue.h"
#include "cards/card_hooks.h"
#include "cards/cards_manager.h"
#include "core/core_fixture.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_file.h"
#include "core/save_manager.h"
#include "platform/core/world.h"

namespace deckrunner::testing {

// A small catalogue in code. Basketball, Beast and Monster hold two cards of four levels
// (Common, Rare, Legendary, Heirloom); Linear holds three cards of six levels, one per rarity.
// Level L of card c has power 1 + L + c and price 100 L. Beast card 0 is owned from the start;
// Beast card 1 has a replacement.
inline std::shared_ptr<CardCatalogue> SmallCatalogue() {
  auto catalogue = std::make_shared<CardCatalogue>();
  auto make = [](CardType type, int id, const std::vector<std::string>& rarities) {
    auto card = std::make_shared<CardData>();
    card->cardInformation.cardType = type;
    card->cardInformation.ID = id;
    card->cardInformation.cardName =
        "Card " + std::to_string(static_cast<int>(type)) + "-" + std::to_string(id);
    for (std::size_t l = 0; l < rarities.size(); ++l) {
      CardLevelData level;
      level.characterName = card->cardInformation.cardName + " L" + std::to_string(l);
      level.rarity = rarities[l];
      level.cardLevel = static_cast<int>(l);
      level.cardPower = 1 + static_cast<int>(l) + id;
      level.cardPrice = 100.0f * static_cast<float>(l);
      card->cardLevelData.push_back(level);
    }
    return card;
  };
  const std::vector<std::string> four = {"Common", "Rare", "Legendary", "Heirloom"};
  const std::vector<std::string> six = {"Common", "Uncommon",  "Rare",
                                        "Epic",   "Legendary", "Heirloom"};
  for (int t = 0; t < kCardTypeCount; ++t) {
    CardDatasType list;
    const bool linear = t == static_cast<int>(CardType::Linear);
    for (int id = 0; id < (linear ? 3 : 2); ++id)
      list.cardsData.push_back(make(static_cast<CardType>(t), id, linear ? six : four));
    catalogue->androidCardsDataList.push_back(list);
  }
  catalogue->androidCardsDataList[1].cardsData[0]->cardInformation.isCardPreUnlocked = true;
  auto replacement = make(CardType::Beast, 1, four);
  replacement->cardInformation.cardName = "Swapped Beast";
  catalogue->noPokemonReplacement.push_back(
      {catalogue->androidCardsDataList[1].cardsData[1], replacement});
  return catalogue;
}

// The core fixture with the card hooks emptied as well; the game objects are created as the scenes
// create them.
class CardsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    CardsHooks() = CardHooks{};
  }

  void TearDown() override {
    CoreTest::TearDown();
    CardsHooks() = CardHooks{};
  }

  // The game state, the card catalogue and the save manager, in the order the first scene makes
  // them, then one frame: the save is loaded and the card routines have run.
  GameManager& Launch(const std::function<void(GameManager&)>& configure = {},
                      std::shared_ptr<CardCatalogue> catalogue = SmallCatalogue()) {
    catalogue_ = catalogue;
    GameManager* game = nullptr;
    {
      engine::World::SpawnScope scope(world());
      game = &world().CreateObject("Game Manager").AddComponent<GameManager>();
      if (configure) configure(*game);
    }
    world().CreateObject("Cards Manager").AddComponent<CardsManager>(catalogue);
    world().CreateObject("Save Manager").AddComponent<SaveManager>();
    Step(2);
    return *game;
  }

  // Ends this run of the program and starts the next on the same data folder, with empty hooks.
  void Relaunch() {
    CoreTest::Relaunch();
    Hooks() = GameHooks{};
    Hooks().varfoldInitialized = [this] { return varfoldReady; };
    CardsHooks() = CardHooks{};
  }

  CardsManager& cards() { return *CardsManager::instance; }
  SaveData& save() { return SaveManager::instance->activeSave; }
  void WriteSave(const SaveData& data) const {
    ASSERT_TRUE(WriteSaveFile(SavePath(), data, nullptr));
  }
  std::shared_ptr<CardCatalogue> catalogue_;
};

}  // namespace deckrunner::testing
