#include "cards/looks/level_looks_warmup.h"

namespace deckrunner {

void BuildLevelLooks(const CardData& card) {
  // Reading one list of a level makes its whole look: the card slots, the locked album look and
  // the level board together.
  for (const CardLevelData& level : card.cardLevelData)
    if (level.levelMaterials.deferred()) static_cast<void>(level.levelMaterials.size());
}

}  // namespace deckrunner
