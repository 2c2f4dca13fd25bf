/*
 * Ties each scene name to the function that builds it and names the scene to open first. The
 * builders capture shared pointers, so the catalogue and the runner content stay alive as long as
 * the registrations do. Both runner scenes use one builder and differ only in the layout flag.
 */
#include "scenes/scenes.h"

#include "cards/card_catalogue.h"
#include "platform/core/world.h"
#include "scenes/battle_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/runner_content.h"
#include "scenes/runner_scene.h"
#include "scenes/scene_names.h"

namespace deckrunner {
namespace {

// Has static lifetime because FirstSceneName returns a reference to it.
const std::string kFirstScene = SceneNames::kLoading;

}  // namespace

void RegisterScenes(engine::World& world, std::shared_ptr<const CardCatalogue> catalogue,
                    std::shared_ptr<const RunnerContent> runner) {
  // `runner` must not be null. Installing here puts the content in place before a scene can be
  // built.
  InstallRunnerContent(*runner);
  world.RegisterScene(SceneNames::kLoading,
                      [catalogue](engine::World& w) { BuildLoadingScene(w, catalogue); });
  world.RegisterScene(SceneNames::kRunner,
                      [runner](engine::World& w) { BuildRunnerScene(w, *runner, true); });
  world.RegisterScene(SceneNames::kRunnerOldUi,
                      [runner](engine::World& w) { BuildRunnerScene(w, *runner, false); });
  world.RegisterScene(SceneNames::kBattle, [](engine::World& w) { BuildBattleScene(w); });
}

const std::string& FirstSceneName() {
  return kFirstScene;
}

}  // namespace deckrunner
