/*
 * Builds one CardController on a new root object and fills its references from three sets of
 * parts: the rig under that root, the card's own canvas, and the shop panel on the caller's
 * canvas. Each spawn function returns a struct of references, which is copied field by field into
 * the card. Clicks on the two shop buttons lead back to the card's own methods. The tuning is
 * applied and the price popups are prepared last, once these references are set.
 */
#include "runner/card/card_placement.h"

#include "cards/cards_manager.h"
#include "cards/looks/card_data_container.h"
#include "cards/looks/card_look_kit.h"
#include "cards/looks/card_model_changer.h"
#include "cards/looks/card_models.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "runner/card/card_controller.h"
#include "runner/card/card_rig_template.h"
#include "runner/card/runner_card_tuning.h"
#include "runner/card/upgrade_panel_template.h"

namespace deckrunner {
namespace {

// The empty kit is static so that the returned reference stays valid when there is no cards
// manager; the rig is then built from empty looks.
const CardLookKit& LookKit() {
  static const CardLookKit kNoLooks;
  const CardsManager* cards = CardsManager::instance.get();
  return cards ? cards->looks() : kNoLooks;
}

void WireShop(CardController& card, const ShopPanelParts& shop) {
  card.shopPanel = shop.panel;
  card.shopTutorial = shop.tutorial;
  card.shopButtonsStates = shop.backgrounds;
  card.shopbuttonsCurrencyStates = shop.icons;
  card.valueButtonBackImage = shop.value.backImage;
  card.valueButtonAnimation = shop.value.attentionAnimation;
  card.valueButtonCurrency = shop.value.currencyIcon;
  card.valueLevelText = shop.value.levelText;
  card.valuePriceText = shop.value.priceText;
  card.resellButtonBackImage = shop.resell.backImage;
  card.resellButtonAnimation = shop.resell.attentionAnimation;
  card.resellButtonCurrency = shop.resell.currencyIcon;
  card.resellLevelText = shop.resell.levelText;
  card.resellPriceText = shop.resell.priceText;
  // The click listeners hold a Ref and test it on each press, so a click that comes after the card
  // is destroyed does nothing. A plain reference would dangle if the panel, which hangs on another
  // canvas, outlasted the card.
  const engine::Ref<CardController> self(card);
  if (engine::Button* value = shop.value.button.get())
    value->onClick.Add([self] {
      if (self) self->ValueButtonFunction();
    });
  if (engine::Button* resell = shop.resell.button.get())
    resell->onClick.Add([self] {
      if (self) self->ResellButtonFunction();
    });
}

}  // namespace

CardController& PlaceRunnerCard(engine::World& world, const RunnerCardTuning& tuning,
                                engine::Transform& mainCanvas, bool redesignedLayout) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Runner Card");
  auto& card = root.AddComponent<CardController>();
  const CardLookKit& kit = LookKit();

  const CardRigParts rig = SpawnCardRig(world, &root.transform(), kit, root);
  card.cardHolder = rig.holder;
  card.card = rig.card;
  card.cardSkinnedMesh = rig.cardRenderer;
  if (rig.card) card.cardAnimator = card_models::AnimatorOf(*rig.card);
  card.priceTag = rig.priceTag;
  // This stores a function that builds a popup; no popup object is made here.
  card.pricePopup = PricePopupTemplate();
  card.levelBoard = rig.levelBoard;
  card._cardModelChanger = rig.modelChanger;
  card._cardDataContainer = rig.dataContainer;
  card.upgradingParticles = rig.upgradingParticles;
  card.colorUpgradingParticles = rig.colorUpgradingParticles;
  card.cardColorBackgrounds = kit.cardColorBackgrounds;

  const CardCanvasParts canvas = SpawnCardCanvas(world);
  card.cardCanvas = canvas.canvas;
  card.levelText = canvas.levelText;
  card.cardLoadingScreen = canvas.cardLoadingScreen;

  WireShop(card, SpawnShopPanel(world, mainCanvas, redesignedLayout));
  card.ApplyTuning(tuning);
  card.PreparePricePopups();
  return card;
}

}  // namespace deckrunner
