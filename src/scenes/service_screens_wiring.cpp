#include "scenes/service_screens_wiring.h"

#include "localization/localization.h"
#include "localization/localized_text.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace deckrunner {

void SpawnServiceScreens(engine::World& world) {
  SpawnLocalizationManager(world);
  for (engine::GameObject* root : world.RootObjects()) LocalizeTexts(*root);
}

void WireServiceScreensIntoRunnerScene(engine::World& world) {
  for (engine::GameObject* root : world.RootObjects()) LocalizeTexts(*root);
}

}  // namespace deckrunner
