#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "cards/card_content_loader.h"

namespace deckrunner {

// What a skin costs: its gem price, the first level at which it can be bought, and whether a
// rewarded video may unlock it too.
struct SkinOffer {
  int gemsPrice = 100;
  int levelRequired = 0;
  bool canUnlockWithRV = true;
};

// The skins menu's catalogue (assets/skins/skins.json): one offer per hand skin and per card-back
// skin, in the order of the skin models (skin 0 is each kind's default), and the tab the menu
// opens on (0 hands, 1 card backs).
struct SkinCatalogue {
  std::vector<SkinOffer> hands;
  std::vector<SkinOffer> cardBacks;
  int skinPage = 0;

  const std::vector<SkinOffer>& Of(int skinType) const { return skinType == 0 ? hands : cardBacks; }

  // The catalogue in use: what start-up installed, else an empty one.
  static const SkinCatalogue& Active();
  static void Install(std::shared_ptr<const SkinCatalogue> catalogue);
};

struct SkinCatalogueLoad {
  std::shared_ptr<const SkinCatalogue> content;
  std::optional<CardContentError> error;
  explicit operator bool() const { return content != nullptr; }
};

// Reads and checks `assetsDir`/skins/skins.json; each list must hold exactly as many skins as
// there are models of that kind (`handModels`, `cardBackModels`).
SkinCatalogueLoad LoadSkinCatalogue(const std::filesystem::path& assetsDir, std::size_t handModels,
                                    std::size_t cardBackModels);

}  // namespace deckrunner
