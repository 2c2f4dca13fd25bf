#include "scenes/runner_scene.h"

#include "core/tournament_cheker.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "presentation/main_canvas_template.h"

namespace deckrunner {

void BuildRunnerScene(engine::World& world) {
  engine::World::SpawnScope scope(world);
  // The view down the course and the sun over it; the camera rig takes the camera over once the
  // runner is in the scene.
  auto& camera = world.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetPosition({0, 6, -9});
  camera.transform().SetEulerAngles({22, 0, 0});
  camera.AddComponent<engine::Camera>();
  auto& sun = world.CreateObject("Directional Light");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>();

  world.CreateObject("Tournament Checker").AddComponent<TournamentCheker>();
  SpawnMainCanvas(world);
}

}  // namespace deckrunner
