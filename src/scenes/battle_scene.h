#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

// "Battle Scene": the battle table with both hands, the platforms and the battle's interface.
void BuildBattleScene(engine::World& world);

// The tournament's place in the runner scene: the first one made survives every later scene.
void PlaceTournament(engine::World& world);

}  // namespace deckrunner
