/*
 * Spawns the service objects of the start scene and of the runner scene. In both functions the
 * LocalizeTexts pass follows the spawning, so that the new labels are included.
 */
#include "scenes/service_screens_wiring.h"

#include "debug_console/console_actions.h"
#include "debug_console/kestrow_console_access.h"
#include "localization/language_button.h"
#include "localization/localization.h"
#include "localization/localized_text.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_settings.h"
#include "platform/core/world.h"
#include "services/forced_internet_popup.h"
#include "services/inactivity_timer.h"
#include "services/privacy_button.h"
#include "services/rating_prompt.h"
#include "tutorial/tutorial_overlay_template.h"

namespace deckrunner {

void SpawnServiceScreens(engine::World& world) {
  RegisterConsoleActions();
  SpawnLocalizationManager(world);
  SpawnPlayerAFKManager(world);
  SpawnForceInternetPopup(world);
  // Covers only the roots that exist now; a scene built later needs a pass of its own.
  for (engine::GameObject* root : world.RootObjects()) LocalizeTexts(*root);
}

void WireServiceScreensIntoRunnerScene(engine::World& world) {
  SpawnRatingPrompt(world);
  SpawnTutorialOverlay(world);
  // The language choice and the privacy button sit below the settings card.
  if (engine::GameObject* settings = world.FindByPath("Main Canvas/Settings Panel")) {
    // Both buttons are children of the settings panel and are left out if it is not found. They
    // share the height 400, and their x positions of 335 and 745 lie 205 to either side of 540.
    SpawnLanguageButton(world, settings->transform(), {335, 400});
    SpawnPrivacyButton(world, settings->transform(), {745, 400});
  }
  for (engine::GameObject* root : world.RootObjects()) LocalizeTexts(*root);
  // Runs after the localisation pass, and only in developer mode.
  if (world.Module<engine::LaunchSettings>().developerMode) ConsoleAccess(world);
}

}  // namespace deckrunner
