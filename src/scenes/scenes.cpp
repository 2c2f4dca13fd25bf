#include "scenes/scenes.h"

#include "platform/core/world.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_names.h"

namespace deckrunner {
namespace {

const std::string kFirstScene = SceneNames::kLoading;

}  // namespace

void RegisterScenes(engine::World& world) {
  world.RegisterScene(SceneNames::kLoading, &BuildLoadingScene);
  for (const char* name : {SceneNames::kRunner, SceneNames::kRunnerOldUi, SceneNames::kBattle})
    world.RegisterScene(name, [](engine::World&) {});
}

const std::string& FirstSceneName() {
  return kFirstScene;
}

}  // namespace deckrunner
