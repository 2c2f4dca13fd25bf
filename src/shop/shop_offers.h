#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_content_loader.h"
#include "cards/card_enums.h"
#include "platform/core/math.h"

namespace deckrunner {

// One pack sold for gems in the shop.
struct ShopOffer {
  std::string name;
  ShopProductType shopProductType = ShopProductType::PackOpening;
  PackCardType packType = PackCardType::Any;
  int cardsInPack = 3;
  int maxCardLevel = 1000;
  int packPrice = 100;
  // The pack's colour on the shop shelf.
  engine::Color colour = engine::Color::FromRgb(0x3a8df0);
};

// The shop's offers (assets/shop/offers.json), in shelf order.
struct ShopContent {
  std::vector<ShopOffer> offers;

  // The offers in use: what start-up installed, else none.
  static const ShopContent& Active();
  static void Install(std::shared_ptr<const ShopContent> content);
};

struct ShopContentLoad {
  std::shared_ptr<const ShopContent> content;
  std::optional<CardContentError> error;
  explicit operator bool() const { return content != nullptr; }
};

// Reads and checks `assetsDir`/shop/offers.json: one to six offers, each a pack of 1 to 10 cards
// with a positive gem price.
ShopContentLoad LoadShopContent(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
