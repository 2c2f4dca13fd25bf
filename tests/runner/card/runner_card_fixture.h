#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards_fixture.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "runner/card/card_controller.h"
#include "runner/card/card_placement.h"
#include "runner/card/runner_card_tuning.h"

namespace deckrunner::testing {

// The small catalogue with looks the card can be checked by: every level of every card has eight
// named materials ("Basketball 0 L1 slot 3"), a board and four power materials and no frames of
// its own; the catalogue has a silver, gold and diamond frame per level set and a whole-card tint.
// `prices` replaces the level prices of Basketball card 0 (the starting card) when given.
inline std::shared_ptr<CardCatalogue> LookedCatalogue(const std::vector<float>& prices = {}) {
  auto catalogue = SmallCatalogue();
  auto named = [](const std::string& name) { return std::make_shared<engine::Material>(name); };
  for (auto& type : catalogue->androidCardsDataList)
    for (auto& card : type.cardsData)
      for (auto& level : card->cardLevelData) {
        const std::string base =
            card->cardInformation.cardName + " L" + std::to_string(level.cardLevel) + " slot ";
        for (int s = 0; s < 8; ++s) level.levelMaterials.push_back(named(base + std::to_string(s)));
        for (int b = 0; b < 5; ++b)
          level.battleMaterials.push_back(named(base + "board " + std::to_string(b)));
      }
  for (int set = 0; set < 6; ++set) {
    CardMaterialData frames;
    for (const char* colour : {"silver", "gold", "diamond"})
      frames.colorFrames.push_back(named("frame set " + std::to_string(set) + " " + colour));
    catalogue->cardMaterialDataPerLevel.push_back(frames);
  }
  catalogue->wholeCardColorMaterial = named("whole card");
  catalogue->wholeCardColors = {{0.8f, 0.8f, 0.8f, 0.5f}, {1, 0.8f, 0, 0.5f}, {0.5f, 1, 1, 0.5f}};
  if (!prices.empty()) {
    auto& levels = catalogue->androidCardsDataList[0].cardsData[0]->cardLevelData;
    levels.resize(prices.size(), levels.back());
    for (std::size_t l = 0; l < prices.size(); ++l) {
      levels[l].cardLevel = static_cast<int>(l);
      levels[l].cardPrice = prices[l];
    }
  }
  return catalogue;
}

// A launched game (game state, card catalogue, loaded save) and the runner card placed as the
// runner scene places it, on a canvas of its own for the upgrade panel.
class RunnerCardTest : public CardsTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // Launches a returning player of the classic progression whose starting card is Basketball
  // card 0; `configure` then sets up the game state (the save's statistics are in by then). With
  // linear progression switched on there, the starting card is Linear card 0.
  GameManager& Begin(const std::function<void(GameManager&)>& configure = {},
                     std::shared_ptr<CardCatalogue> catalogue = LookedCatalogue()) {
    SaveData returning;
    returning.playerSaveData.totalLevelAttempts = 1;
    returning.playerSaveData.linear_progression = false;
    returning.playerSaveData.isSoundOn = true;
    returning.playerSaveData.isHapticOn = true;
    WriteSave(returning);
    game_ = &Launch({}, std::move(catalogue));
    if (configure) configure(*game_);
    if (game_->linear_progression) save().startingCardTypeNo = static_cast<int>(CardType::Linear);
    return *game_;
  }

  // Launches a new player: no save yet, linear progression, the first card still to be given.
  GameManager& BeginFirstLaunch(const std::function<void(GameManager&)>& configure = {}) {
    game_ = &Launch(configure, LookedCatalogue());
    return *game_;
  }

  // Places the card as the scene does (`before` wires it further), then lets it start and load.
  CardController& Place(const std::function<void(CardController&)>& before = {},
                        bool redesignedLayout = true) {
    {
      engine::World::SpawnScope scope(world());
      canvas_ = &world().CreateObject("Main Canvas");
      canvas_->AddComponent<engine::Canvas>();
      card_ = &PlaceRunnerCard(world(), Tuning(), canvas_->transform(), redesignedLayout);
      if (before) before(*card_);
    }
    Step(6);
    return *card_;
  }

  // Lets the game run on for a while.
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }

  static const RunnerCardTuning& Tuning() {
    static const RunnerCardTuningLoad load = LoadRunnerCardTuning(DR_ASSETS_DIR);
    EXPECT_TRUE(load) << (load.error ? load.error->Message() : "");
    return *load.content;
  }

  GameManager& game() { return *game_; }
  CardController& card() { return *card_; }
  CardVariables& record() { return save().savedCards.savedBasketballCards[0]; }
  engine::GameObject& mainCanvas() { return *canvas_; }
  engine::LocalHaptics& haptics() {
    return static_cast<engine::LocalHaptics&>(engine::Services::Haptics());
  }
  // The card model's material in a slot, or nullptr.
  engine::Material* Slot(int slot) {
    const auto& materials = card_->cardSkinnedMesh->materials;
    const auto index = static_cast<std::size_t>(slot);
    return index < materials.size() ? materials[index].get() : nullptr;
  }
  std::string SlotName(int slot) {
    engine::Material* m = Slot(slot);
    return m ? m->name : "";
  }

 private:
  GameManager* game_ = nullptr;
  CardController* card_ = nullptr;
  engine::GameObject* canvas_ = nullptr;
};

}  // namespace deckrunner::testing
