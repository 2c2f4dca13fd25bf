/*
 * Takes the screens that SpawnEolPanels builds, copies their handles into the runner card and
 * makes the buttons call the card's methods. The callbacks keep a Ref to the card and look it up
 * when they fire, so one that outlives the card does nothing. Four global hooks use the same
 * lookup to let the rest of the game reach the card.
 */
#include "runner/card/eol_panels_placement.h"

#include <functional>
#include <utility>

#include "core/game_hooks.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "runner/card/card_controller.h"
#include "runner/card/eol_panels_template.h"

namespace deckrunner {
namespace {

void Bind(const engine::Ref<engine::Button>& button, const engine::Ref<CardController>& card,
          std::function<void(CardController&)> action) {
  if (!button) return;
  button->onClick.Add([card, action = std::move(action)] {
    if (CardController* target = card.get()) action(*target);
  });
}

// A free choice first asks for the interstitial, so that it is decided on the level just played.
void BindChoice(const engine::Ref<engine::Button>& button, const engine::Ref<CardController>& card,
                void (*choose)(CardController&)) {
  // The choice ends in LevelComplete, which raises levelNo. With level-based interstitials, ShowAd
  // looks for level 2; asked after the choice it would already see 3 and miss it.
  Bind(button, card, [choose](CardController& target) {
    target.ShowAd();
    choose(target);
  });
}

}  // namespace

void PlaceEolPanels(engine::World& world, CardController& card, engine::Transform& canvas) {
  const EolPanelsParts parts = SpawnEolPanels(world, canvas);
  card.eolPanel = parts.eolPanel;
  card.sellPanel = parts.sellPanel;
  card.sellRvPanel = parts.sellRvPanel;
  card.keepPanel = parts.keepPanel;
  card.upgradePanel = parts.upgradePanel;
  card.keepButton = parts.keepButton;
  card.keepButtonImage = parts.keepButtonImage;
  card.keepButtonText = parts.keepButtonText;
  card.keepButtonStates = parts.keepButtonStates;
  card.sellPriceText = parts.sellPriceText;
  card.sellRvPriceText = parts.sellRvPriceText;
  card.sellRvMultiplierText = parts.sellRvMultiplierText;
  card.battlePromptPanel = parts.battlePromptPanel;
  // The card keeps the button's object rather than the Button, so a missing button must be ruled
  // out before it is dereferenced.
  if (parts.battlePromptYes) card.battlePromptYes = parts.battlePromptYes->gameObject();
  if (parts.battlePromptYesPrize)
    card.battlePromptYesPrize = parts.battlePromptYesPrize->gameObject();
  card.battlePrizeText = parts.battlePrizeText;
  card.chestCardScreen = parts.chestCardScreen;
  card.chestCardImage = parts.chestCardImage;
  if (parts.battleMenuButton) card.battleMenuButton = parts.battleMenuButton->gameObject();
  // Nothing is spawned yet: SpawnUnderHand runs these templates at the moment of a sale or a keep.
  card.sellParticles = SellParticlesTemplate();
  card.keepParticles = KeepParticlesTemplate();

  const engine::Ref<CardController> self(card);
  BindChoice(parts.sellButton, self, [](CardController& c) { c.SellButtonFunction(true); });
  BindChoice(parts.noThanksButton, self, [](CardController& c) { c.SellButtonFunction(true); });
  BindChoice(parts.keepButton, self, [](CardController& c) { c.KeepButtonFunction(); });
  // This only requests the video; the sale itself happens in RewardSellMultiplier.
  Bind(parts.sellRvButton, self, [](CardController& c) { c.SellButtonFunction(false); });
  Bind(parts.upgradeButton, self, [](CardController& c) { c.CardUpgradeButtonFunction(); });
  // BattleButtonFunction compares the text exactly and ignores anything but "Yes" and "No".
  for (const auto& yes :
       {parts.battlePromptYes, parts.battlePromptYesPrize, parts.battleMenuButton})
    Bind(yes, self, [](CardController& c) { c.BattleButtonFunction("Yes"); });
  Bind(parts.battlePromptNo, self, [](CardController& c) { c.BattleButtonFunction("No"); });
  Bind(parts.claimButton, self, [](CardController& c) { c.ClaimChestCard(); });

  // Assigning replaces the earlier callbacks, so after a second call the hooks answer for the
  // newer card.
  GameHooks& hooks = Hooks();
  hooks.showBattleLoadingScreen = [self] {
    if (CardController* target = self.get(); target && target->battleLoadingScreen)
      target->battleLoadingScreen->SetActive(true);
  };
  hooks.setChestCard = [self](engine::SpritePtr picture, int cardType, int cardId, int cardLevel) {
    if (CardController* target = self.get())
      target->SetChestCard(std::move(picture), cardType, cardId, cardLevel);
  };
  hooks.chestCardTriggered = [self] { return self && self->chestCardTriggered; };
  // Call setChestCard first: until it has set chestCardTriggered, ClaimChestCard returns before
  // hiding this screen.
  hooks.showChestCardScreen = [self] {
    if (CardController* target = self.get(); target && target->chestCardScreen)
      target->chestCardScreen->SetActive(true);
  };
}

}  // namespace deckrunner
