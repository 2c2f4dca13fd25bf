/*
 * Spawns the card packs first and the rewards deck second into the given world.
 */
#include "scenes/card_packs_wiring.h"

#include "collection/packs/card_pack_template.h"
#include "collection/rewards_deck/rewards_deck_template.h"

namespace deckrunner {

void PlaceCardPacksAndRewardsDeck(engine::World& world) {
  SpawnCardPacks(world);
  SpawnRewardsDeck(world);
}

}  // namespace deckrunner
