/*
 * Hands every caller the same GameHooks, built on first use.
 */
#include "core/game_hooks.h"

namespace deckrunner {

GameHooks& Hooks() {
  static GameHooks hooks;
  return hooks;
}

}  // namespace deckrunner
