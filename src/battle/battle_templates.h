#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class BattleController;

// The battle table: the camera above it, the two platforms and their round counters, the two
// hands of five cards (the last two locked), the finger hint and the battle's interface (the
// winnings panel with its multiplier wheel, the round banner, the result panels). Returns the
// controller, wired to all of it.
BattleController& SpawnBattleTable(engine::World& world);

}  // namespace deckrunner
