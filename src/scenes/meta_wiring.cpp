/*
 * Loads the missions, shop and skins, installs them as the active content, and builds the meta
 * screens of a runner scene from it. The order is load, install, wire: WireMetaIntoRunnerScene
 * reads the active shop and skins, so they have to be installed before the scene is built. The
 * start offer is tied to the runner card by a reference and to the album by a callback.
 */
#include "scenes/meta_wiring.h"

#include "collection/album/collection_deck.h"
#include "core/game_manager.h"
#include "missions/daily_missions_template.h"
#include "missions/mission_data.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"
#include "runner/card/card_controller.h"
#include "runner/collectables/collectables_content.h"
#include "shop/shop_offers.h"
#include "shop/shop_template.h"
#include "skins/skin_catalogue.h"
#include "skins/skins_menu_template.h"
#include "start_card/start_rv.h"
#include "start_card/start_rv_template.h"

namespace deckrunner {

// Returns at the first failure with only `error` set. `content` is filled after the missions, shop
// and skins have all loaded, so a caller never gets half a set.
MetaContentLoad LoadMetaContent(const std::filesystem::path& assetsDir) {
  MetaContentLoad load;
  MissionCatalogueLoad missions = LoadMissionCatalogue(assetsDir);
  if (!missions) {
    load.error = missions.error;
    return load;
  }
  ShopContentLoad shop = LoadShopContent(assetsDir);
  if (!shop) {
    load.error = shop.error;
    return load;
  }
  // A failed collectables load is not an error here: the skin counts then come from the active
  // content. `looks` may point into `models`, so `models` has to live until the skins are read.
  CollectablesLoad models = LoadCollectables(assetsDir);
  const CollectablesContent& looks = models ? *models.content : CollectablesContent::Active();
  SkinCatalogueLoad skins =
      LoadSkinCatalogue(assetsDir, looks.handSkins.size(), looks.cardBackSkins.size());
  if (!skins) {
    load.error = skins.error;
    return load;
  }
  load.content.missions = missions.content;
  load.content.shop = shop.content;
  load.content.skins = skins.content;
  return load;
}

// Pass the content of a successful load only, since after a failure its pointers are null.
void InstallMetaContent(const MetaContent& content) {
  MissionCatalogue::Install(content.missions);
  ShopContent::Install(content.shop);
  SkinCatalogue::Install(content.skins);
}

void WireMetaIntoRunnerScene(engine::World& world, CardController& card) {
  // One part with the clock, the purse and every meta screen, for scripts and tools.
  engine::StateDump::Register("meta", [] {
    // The gem count falls back to 0 while there is no GameManager.
    nlohmann::json out = {{"clock", engine::Clock::Now().ToString()},
                          {"clockSet", engine::Clock::IsSet()},
                          {"gems", GameManager::instance ? GameManager::instance->Gems() : 0}};
    // A screen that yields nothing is written as null, which keeps the set of keys fixed.
    for (const char* part : {"missions", "shop", "skins", "startcard"})
      out[part] = engine::StateDump::Capture(part).value_or(nlohmann::json(nullptr));
    return out;
  });
  SpawnDailyMissions(world);
  SpawnShop(world, ShopContent::Active());
  SpawnSkinsMenu(world, CollectablesContent::Active(), SkinCatalogue::Active());
  engine::GameObject& offer = SpawnStartRvScreen(world);
  // The card added by the offer becomes the album's choice, as a character picked there would.
  offer.GetComponent<StartRv>()->selectCharacter = [] {
    // The deck is looked up when the callback runs, so without an album nothing is selected.
    if (CollectionDeck* deck = CollectionDeck::instance.get()) deck->SelectCharacter(false);
  };
  card.startRvScreen = offer;
}

}  // namespace deckrunner
