/*
 * Fills three of the game's hooks with callbacks that read a singleton each time they run and do
 * nothing when it is empty.
 */
#include "scenes/level_completion_wiring.h"

#include "core/game_hooks.h"
#include "end_of_level/eol_album_deactivator.h"
#include "end_of_level/eol_controller.h"

namespace deckrunner {

void WireLevelCompletionToEndZone() {
  GameHooks& hooks = Hooks();
  // KeepingCard is a routine and is started on the controller itself, unlike the plain call in the
  // next hook.
  hooks.keepEolCard = [] {
    if (EolController* zone = EolController::instance.get())
      zone->StartRoutine(zone->KeepingCard());
  };
  hooks.setEolCharacterCards = [] {
    if (EolController* zone = EolController::instance.get()) zone->SetCharacterCards();
  };
  hooks.setAlbumDeckActive = [](bool active) {
    if (EolAlbumDeactivator* deck = EolAlbumDeactivator::Instance.get())
      deck->SetAlbumDeckActive(active);
  };
}

}  // namespace deckrunner
