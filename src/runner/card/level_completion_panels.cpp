// Which of the runner card's screens show, worked out every frame from the game state: the
// pre-run panel and the battle menu button before the run, and in the end zone the choice panels
// that this level offers (keep only on the first levels, sell or upgrade later), with the sale
// amounts on the sell buttons and the keep button's owned look.
#include <string>

#include "cards/card_helpers.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_context.h"

namespace deckrunner {
namespace {

// Below this level a card is only ever kept, or sold when it is owned already.
constexpr int kFirstLevelWithChoice = 4;
// Owned copies of the card's type that the battle menu button needs.
constexpr std::size_t kBattleCards = 4;

enum KeepLook { kKeep = 0, kUpgradeColour = 1, kOwned = 2 };

void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& panel) {
  return panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
}

// Moves a panel to the horizontal middle of the end-of-level panel, at `height` or at its own.
void Centre(const engine::Ref<engine::GameObject>& panel, const float* height = nullptr) {
  engine::RectTransform* rect = RectOf(panel);
  if (!rect) return;
  rect->anchoredPosition.SetX(0);
  if (height) rect->anchoredPosition.SetY(*height);
}

std::string Money(float value) {
  const auto multiplier = static_cast<float>(runner_card::Game().game_values_multiplier);
  return "$" + VariablesExtensions::Rounding(value * multiplier);
}

std::string Factor(float factor) {
  return "x" + VariablesExtensions::Rounding(factor);
}

}  // namespace

void CardController::CanvasPanelsVisibility() {
  GameManager& game = runner_card::Game();
  if (game.HasStarted()) {
    Show(shopPanel, false);
    Show(battleMenuButton, false);
  } else {
    Show(battleMenuButton, BattleMenuDue());
  }
  if (!isEol) {
    Show(eolPanel, false);
  } else {
    game.winningsAmount = cardValue;
    Show(eolPanel, true);
    ChoicePanels();
    SaleLabels();
  }
  Show(battlePromptYes, !game.battle_prize);
  Show(battlePromptYesPrize, game.battle_prize);
}

bool CardController::BattleMenuDue() const {
  const GameManager& game = runner_card::Game();
  if (!cardData || game.levelNo <= game.first_battle_level) return false;
  if (game.battle_version != 1 && game.battle_version != 2) return false;
  if (game.battle_frequency != "home screen") return false;
  return VariablesExtensions::GetUnlockedCardType(*cardData).size() > kBattleCards;
}

void CardController::ChoicePanels() {
  const GameManager& game = runner_card::Game();
  const CardVariables& record = Record();
  const auto level = static_cast<std::size_t>(cardLevel < 0 ? 0 : cardLevel);
  const bool collected = level < record.cardsUnlocked.size() && record.cardsUnlocked[level];
  const bool videoSale = game.sell_card_multiplier;

  if (game.levelNo < kFirstLevelWithChoice) {
    if (game.duplicates_enabled || !collected) {
      Show(sellPanel, false);
      Show(sellRvPanel, false);
      Show(upgradePanel, false);
      Show(keepPanel, true);
      Centre(keepPanel);
    } else {
      Show(keepPanel, false);
      if (game.replace_sell_with_upgrade) {
        Show(upgradePanel, true);
        Centre(upgradePanel);
      } else {
        Show(upgradePanel, false);
        Show(sellPanel, !videoSale);
        Show(sellRvPanel, videoSale);
        if (!videoSale) Centre(sellPanel);
        if (videoSale) {
          const engine::RectTransform* sell = RectOf(sellPanel);
          const float height = sell ? sell->anchoredPosition.y : 0;
          Centre(sellRvPanel, sell ? &height : nullptr);
        }
      }
    }
  } else if (game.replace_sell_with_upgrade) {
    Show(upgradePanel, true);
  } else {
    Show(upgradePanel, false);
    Show(sellPanel, !videoSale);
    Show(sellRvPanel, videoSale);
  }
  KeepButtonLook();
}

void CardController::KeepButtonLook() {
  const GameManager& game = runner_card::Game();
  const CardVariables& record = Record();
  const auto level = static_cast<std::size_t>(cardLevel < 0 ? 0 : cardLevel);
  const bool collected = level < record.cardsUnlocked.size() && record.cardsUnlocked[level];
  KeepLook look = kKeep;
  if (!game.duplicates_enabled && collected) {
    const int savedColour = level < record.cardColor.size() ? record.cardColor[level] : 0;
    look = savedColour >= cardColor ? kOwned : kUpgradeColour;
  }
  static const char* const kTexts[] = {"KEEP", "UPGRADE", "OWNED"};
  if (keepButtonText) keepButtonText->text = kTexts[look];
  if (keepButton) keepButton->interactable = look != kOwned;
  const auto sprite = static_cast<std::size_t>(look);
  if (keepButtonImage && sprite < keepButtonStates.size())
    keepButtonImage->sprite = keepButtonStates[sprite];
}

void CardController::SaleLabels() {
  const float factor = SellVideoFactor();
  if (sellPriceText) sellPriceText->text = Money(SellAmount(1));
  if (sellRvPriceText) sellRvPriceText->text = Money(SellAmount(factor));
  if (sellRvMultiplierText) sellRvMultiplierText->text = Factor(factor);
}

}  // namespace deckrunner
