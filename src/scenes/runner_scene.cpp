#include "scenes/runner_scene.h"

#include "core/tournament_cheker.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "presentation/main_canvas_template.h"

namespace deckrunner {

void BuildRunnerScene(engine::World& world) {
  engine::World::SpawnScope scope(world);
  world.CreateObject("Tournament Checker").AddComponent<TournamentCheker>();
  SpawnMainCanvas(world);
}

}  // namespace deckrunner
