#include "scenes/loading_scene.h"

#include "core/game_manager.h"
#include "core/loading_screen_template.h"
#include "core/save_manager.h"
#include "core/scene_loader.h"
#include "core/startup_dump.h"
#include "core/varfold_template.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "scenes/scene_names.h"

namespace deckrunner {

void BuildLoadingScene(engine::World& world) {
  engine::World::SpawnScope scope(world);
  RegisterStartupDump();

  auto& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  game.isVarfoldFetching = true;
  world.CreateObject("SaveManager").AddComponent<SaveManager>();
  SpawnVarfold(world);

  SceneLoader& loader = SpawnLoadingScreen(world);
  loader.sceneNameToLoadNewUi = SceneNames::kRunner;
  loader.sceneNameToLoadOldUi = SceneNames::kRunnerOldUi;
}

}  // namespace deckrunner
