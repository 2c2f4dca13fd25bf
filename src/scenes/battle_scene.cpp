/*
 * Fills the battle scene and places the tournament by handing the world to one template spawner
 * each.
 */
#include "scenes/battle_scene.h"

#include "battle/battle_templates.h"
#include "battle/tournament_template.h"
#include "platform/core/world.h"

namespace deckrunner {

void BuildBattleScene(engine::World& world) {
  SpawnBattleTable(world);
}

void PlaceTournament(engine::World& world) {
  SpawnTournament(world);
}

}  // namespace deckrunner
