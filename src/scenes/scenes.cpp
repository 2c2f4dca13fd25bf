#include "scenes/scenes.h"

#include "platform/core/world.h"

namespace deckrunner {
namespace {

const std::string kLoading = "Loading";
const std::string kRunner = "Runner Scene";
const std::string kRunnerOldUi = "Runner Scene Old Ui";
const std::string kBattle = "Battle Scene";

}  // namespace

void RegisterScenes(engine::World& world) {
  for (const std::string* name : {&kLoading, &kRunner, &kRunnerOldUi, &kBattle})
    world.RegisterScene(*name, [](engine::World&) {});
}

const std::string& FirstSceneName() {
  return kLoading;
}

}  // namespace deckrunner
