/*
 * Runs the gem shop of a runner scene. Each offer keeps its button in step with the gems held by
 * the game manager, while the shop manager shows the canvas and button according to play state and
 * level. A purchase goes through a hook that opens the pack, and gems are taken only when that
 * succeeds. The manager is also the shared instance and the source of the shop's part of the state
 * dump.
 */
#include "shop/shop_manager.h"

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/script/state_dump.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace deckrunner {

engine::Ref<ShopManager> ShopManager::instance;

namespace {

constexpr const char* kDumpName = "shop";
// Indexed by the number of a PackCardType, so the order must follow that enum.
constexpr const char* kPackTypeNames[] = {"Any", "LessThanLegendary", "Legendary", "Heirloom"};

bool Shown(const engine::Ref<engine::GameObject>& object) {
  // Tests the whole parent chain, so an object that is itself active still counts as hidden under
  // an inactive parent.
  return object && object->activeInHierarchy();
}

}  // namespace

void ShopBuyButton::Awake() {
  if (buyButton) {
    buyButton->onClick.Add([self = engine::Ref<ShopBuyButton>(*this)] {
      if (self) self->BuyPack();
    });
  }
  if (priceText) priceText->SetText(std::to_string(packPrice));
  // Sets the button's state at once instead of leaving it at its default until the first frame
  // update.
  Update();
}

void ShopBuyButton::Update() {
  const GameManager* game = GameManager::instance.get();
  if (buyButton) buyButton->interactable = game && game->Gems() >= packPrice;
}

void ShopBuyButton::BuyPack() {
  GameManager* game = GameManager::instance.get();
  // The button's state dates from the last Update and this method is public, so the price is
  // checked again before anything opens.
  if (!game || game->Gems() < packPrice) return;
  const auto& open = Hooks().openSpecialPack;
  // The pack opens first: a purchase that cannot be shown takes nothing.
  if (!open || !open(static_cast<int>(packType), cardsInPack, maxCardLevel)) {
    engine::Log::Warning("shop: the " + offerName + " could not be opened; no gems were taken");
    return;
  }
  game->SetGems(game->Gems() - packPrice);
  if (const auto& refresh = Hooks().refreshGemText) refresh();
}

void ShopManager::Awake() {
  instance = *this;
  engine::StateDump::Register(kDumpName, [self = engine::Ref<ShopManager>(*this)] {
    return self ? self->Describe() : nlohmann::json(nullptr);
  });
}

void ShopManager::OnDestroy() {
  // If a newer manager has taken over the instance, the dump part is its own too, and this one
  // must leave both alone.
  if (instance.get() != this) return;
  instance.reset();
  engine::StateDump::Unregister(kDumpName);
}

bool ShopManager::ButtonShouldShow() const {
  const GameManager* game = GameManager::instance.get();
  return game && game->levelNo >= game->shop_first_level;
}

void ShopManager::Update() {
  const GameManager* game = GameManager::instance.get();
  // Without a game manager this is false, so the canvas is hidden.
  const bool idle = game && game->playingState == PlayingState::Idle;
  // Comparing first means SetActive is called only when the state changes.
  if (shopCanvas && shopCanvas->activeSelf() != idle) shopCanvas->SetActive(idle);
  if (shopButton) shopButton->SetActive(ButtonShouldShow());
}

void ShopManager::OpenShop() {
  if (shopPanel) shopPanel->SetActive(true);
}

void ShopManager::CloseShop() {
  if (shopPanel) shopPanel->SetActive(false);
}

nlohmann::json ShopManager::Describe() const {
  const GameManager* game = GameManager::instance.get();
  nlohmann::json list = nlohmann::json::array();
  for (const auto& offer : offers) {
    if (!offer) continue;
    list.push_back({{"name", offer->offerName},
                    {"packType", kPackTypeNames[static_cast<int>(offer->packType)]},
                    {"cardsInPack", offer->cardsInPack},
                    {"maxCardLevel", offer->maxCardLevel},
                    {"packPrice", offer->packPrice},
                    {"interactable", offer->buyButton && offer->buyButton->interactable}});
  }
  return {{"gems", game ? game->Gems() : 0},
          {"canvasVisible", Shown(shopCanvas)},
          {"buttonVisible", Shown(shopButton)},
          {"open", Shown(shopPanel)},
          {"offers", list}};
}

}  // namespace deckrunner
