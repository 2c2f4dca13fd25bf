/*
 * Looks up the global managers and hooks anew on every call, so a late one is picked up at once,
 * and answers "not ready" while one is absent.
 */
#include "runner/card/runner_card_context.h"

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"

namespace deckrunner::runner_card {

GameManager& Game() {
  static GameManager standIn;
  GameManager* game = GameManager::instance.get();
  return game ? *game : standIn;
}

bool VarfoldReady() {
  const auto& ready = Hooks().varfoldInitialized;
  return ready && ready();
}

bool SaveLoaded() {
  const SaveManager* save = SaveManager::instance.get();
  return save && save->hasLoaded;
}

}  // namespace deckrunner::runner_card
