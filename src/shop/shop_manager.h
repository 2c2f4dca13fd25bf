#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "shop/shop_offers.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace deckrunner {

// One pack offer on the shop's shelf: interactable exactly while the purse holds its price.
class ShopBuyButton : public engine::Component {
 public:
  ShopProductType shopProductType = ShopProductType::PackOpening;
  PackCardType packType = PackCardType::Any;
  int cardsInPack = 3;
  int maxCardLevel = 1000;
  int packPrice = 100;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Text> priceText;
  std::string offerName;

  // Opens the pack and takes its price. With too few gems, or without a pack screen to open it
  // on, nothing happens and the purse is left as it was.
  void BuyPack();

  void Awake() override;
  void Update() override;
};

// The shop of a runner scene: its button on the main screen while no run is on, and the shop
// panel with the pack offers.
class ShopManager : public engine::Component {
 public:
  static engine::Ref<ShopManager> instance;

  engine::Ref<engine::GameObject> shopCanvas;
  engine::Ref<engine::GameObject> shopButton;
  engine::Ref<engine::GameObject> shopPanel;
  std::vector<engine::Ref<ShopBuyButton>> offers;

  void OpenShop();
  void CloseShop();
  bool ButtonShouldShow() const;
  nlohmann::json Describe() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace deckrunner
