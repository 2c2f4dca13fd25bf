#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class BattleTournament;

// The tournament and its interface: the trophy button of the runner's menu, the bracket panel
// (five rounds with their prizes and stage tabs, the player's marker, the final prize, the entry,
// play-on, claim, revive and later buttons) and the popup of a newly unlocked stage. The
// tournament survives scene loads; a second one made by a later runner scene destroys itself.
BattleTournament& SpawnTournament(engine::World& world);

}  // namespace deckrunner
