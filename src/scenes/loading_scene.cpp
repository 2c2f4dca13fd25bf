/*
 * Assembles the start scene in one pass: the dump parts, the manager objects, the loading screen
 * and the service screens. The loading screen's SceneLoader is given the names of both runner
 * scenes and is then shared with the app-open ads. Most steps only create an object, so what needs
 * care is their order.
 */
#include "scenes/loading_scene.h"

#include "cards/cards_manager.h"
#include "core/game_manager.h"
#include "core/game_state_dump.h"
#include "core/loading_screen_template.h"
#include "core/save_manager.h"
#include "core/scene_loader.h"
#include "core/startup_dump.h"
#include "core/varfold_template.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "presentation/audio_controller_template.h"
#include "scenes/scene_names.h"
#include "scenes/service_screens_wiring.h"
#include "services/ads_template.h"
#include "services/analytics.h"

namespace deckrunner {

void BuildLoadingScene(engine::World& world, std::shared_ptr<const CardCatalogue> catalogue) {
  engine::World::SpawnScope scope(world);
  RegisterStartupDump();
  RegisterGameStateDump();

  auto& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  // Raised before SpawnVarfold below, so the flag is already set when that object is created.
  game.isVarfoldFetching = true;
  // The catalogue comes before the save, so that a first launch finds the card records' maker.
  world.CreateObject("CardsManager").AddComponent<CardsManager>(std::move(catalogue));
  world.CreateObject("SaveManager").AddComponent<SaveManager>();
  SpawnAdsManager(world);
  world.CreateObject("Analytics").AddComponent<Analytics>();
  SpawnAudioController(world);
  SpawnVarfold(world);

  SceneLoader& loader = SpawnLoadingScreen(world);
  loader.sceneNameToLoadNewUi = SceneNames::kRunner;
  loader.sceneNameToLoadOldUi = SceneNames::kRunnerOldUi;
  // The first app-open ad may end the loading screen early.
  SpawnAppOpenAds(world, &loader);
  // Kept last because it localises the texts under the root objects that exist at that moment.
  SpawnServiceScreens(world);
}

}  // namespace deckrunner
