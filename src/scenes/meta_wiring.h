#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "cards/card_content_loader.h"

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class CardController;
struct MissionCatalogue;
struct ShopContent;
struct SkinCatalogue;

// The authored content of the daily missions, the shop and the skins, read once at start-up.
struct MetaContent {
  std::shared_ptr<const MissionCatalogue> missions;
  std::shared_ptr<const ShopContent> shop;
  std::shared_ptr<const SkinCatalogue> skins;
};

struct MetaContentLoad {
  MetaContent content;
  // The first file that is broken; nothing is loaded then.
  std::optional<CardContentError> error;
  explicit operator bool() const { return !error; }
};

// Reads and checks the missions, shop and skins files under `assetsDir`.
MetaContentLoad LoadMetaContent(const std::filesystem::path& assetsDir);
// Makes the content the one the screens are built from.
void InstallMetaContent(const MetaContent& content);

// Places the daily missions (kept across levels), the shop, the skins menu with its keep-the-skin
// offer and the start-of-run card offer in a runner scene, and wires the runner card to them.
void WireMetaIntoRunnerScene(engine::World& world, CardController& card);

}  // namespace deckrunner
