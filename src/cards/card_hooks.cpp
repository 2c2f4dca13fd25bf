/*
 * Holds the one shared CardHooks object, built on first use.
 */
#include "cards/card_hooks.h"

namespace deckrunner {

CardHooks& CardsHooks() {
  static CardHooks hooks;
  return hooks;
}

}  // namespace deckrunner
