#include "cards/looks/level_looks_warmup.h"

namespace deckrunner {

void BuildLevelLooks(const CardData& card) {
  // One list of a level makes its whole look: the card slots, the locked album look and the level
  // board together.
  for (const CardLevelData& level : card.cardLevelData) level.levelMaterials.Build();
}

}  // namespace deckrunner
