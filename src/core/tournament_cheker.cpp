/*
 * Calls the checkForUnlockNewStage hook at scene start, if tournament_progression is on and the
 * hook is set.
 */
#include "core/tournament_cheker.h"

#include "core/game_hooks.h"
#include "core/game_manager.h"

namespace deckrunner {

void TournamentCheker::Start() {
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->tournament_progression) return;
  if (const auto& check = Hooks().checkForUnlockNewStage) check();
}

}  // namespace deckrunner
