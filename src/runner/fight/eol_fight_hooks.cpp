/*
 * Holds the one hook table, built empty on first use.
 */
#include "runner/fight/eol_fight_hooks.h"

namespace deckrunner {

EolFightHooks& EolHooks() {
  static EolFightHooks hooks;
  return hooks;
}

}  // namespace deckrunner
