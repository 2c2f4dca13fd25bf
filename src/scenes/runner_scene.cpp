/*
 * Builds the whole runner scene in one pass, in which later steps use what earlier ones made. The
 * camera rig feeds the cameras provider, the main canvas carries the card's interface and the
 * end-of-level panels, and the runner card collects the sell wheel, the start offer, the battle
 * cover, the course templates and the fight tuning. The scenery has to exist before the course
 * templates, which take its road materials. The service screens come last, so that their
 * localisation pass reaches the labels of everything spawned before.
 */
#include "scenes/runner_scene.h"

#include "core/loading_screen_template.h"
#include "core/tournament_cheker.h"
#include "core/tournament_scene_loader.h"
#include "end_of_level/chests/chest_room_template.h"
#include "end_of_level/end_zone_template.h"
#include "end_of_level/eol_fight_tuning.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "presentation/main_canvas.h"
#include "presentation/main_canvas_template.h"
#include "runner/camera/camera_rig_template.h"
#include "runner/camera/cameras_provider.h"
#include "runner/card/card_controller.h"
#include "runner/card/card_placement.h"
#include "runner/card/eol_panels_placement.h"
#include "runner/course/course_parts.h"
#include "runner/course/course_templates.h"
#include "runner/environment/environment_controller.h"
#include "runner/environment/environment_template.h"
#include "runner/gates/gates_content.h"
#include "runner/gates/level_manager.h"
#include "runner/player/input_manager.h"
#include "runner/player/runner_rig_template.h"
#include "scenes/album_wiring.h"
#include "scenes/card_packs_wiring.h"
#include "scenes/battle_scene.h"
#include "scenes/level_completion_wiring.h"
#include "scenes/service_screens_wiring.h"
#include "scenes/meta_wiring.h"
#include "scenes/runner_content.h"
#include "scenes/scene_names.h"
#include "scenes/sell_wheel_wiring.h"

namespace deckrunner {
namespace {

// Pitched by 50 degrees and turned by -30, so the light falls on the road at a slant.
void SpawnSun(engine::World& world) {
  auto& sun = world.CreateObject("Directional Light");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>();
}

// The switchboard of the scene's cameras; the runner scene has its main view only.
void SpawnCamerasProvider(engine::World& world, engine::GameObject& cameraRig) {
  // PlaceAlbum later finds this provider in the world and adds the album's cameras, so it has to
  // be spawned before the album.
  auto& provider = world.CreateObject("Cameras Provider").AddComponent<CamerasProvider>();
  // The view is found by its object name; if the rig's child is renamed, `_mainCamera` stays
  // unset.
  if (engine::Transform* view = cameraRig.transform().Find("Main Camera"))
    provider._mainCamera = view->gameObject();
}

// The course templates share the scenery's road materials, so that a theme recolours the road.
CourseParts CoursePartsFor(const EnvironmentController& scenery, const RunnerContent& content) {
  // Starts from the standard parts and replaces three of them: the end zone, which is built with
  // the content's fight tuning, and the two road materials.
  CourseParts parts = StandardCourseParts();
  parts.eol = EndZoneTemplate(content.eolFight);
  parts.groundMaterial = scenery.groundMaterial;
  parts.groundFrameMaterial = scenery.groundFrameMaterial;
  return parts;
}

// The four template sets are made from the same courses and the same parts, so a change to `parts`
// reaches the generated, first, linear and preset courses alike.
void WireCourses(CardController& card, const RunnerContent& content, const CourseParts& parts) {
  card.course = GeneratedCourseTemplate(content.courses, parts);
  card.firstCourses = FirstCourseTemplates(content.courses, parts);
  card.firstLinearCourses = FirstLinearCourseTemplates(content.courses, parts);
  card._customLevelsPresets = CustomPresetTemplates(content.courses, parts);
}

}  // namespace

// `content.cardTuning` must be set, as it is dereferenced here. InstallRunnerContent has to run
// first for the level manager to get the authored gates through GatesContent::Active().
void BuildRunnerScene(engine::World& world, const RunnerContent& content, bool redesignedLayout) {
  engine::World::SpawnScope scope(world);
  SpawnSun(world);
  SpawnLevelManager(world, GatesContent::Active());
  world.CreateObject("Input Manager").AddComponent<InputManager>();

  // The rig is spawned ahead of the runner card, whose model is put into the rig's hand.
  SpawnRunnerRig(world, nullptr);
  engine::GameObject& cameraRig = CameraRigTemplate(content.cameraRig)(world, nullptr);
  SpawnCamerasProvider(world, cameraRig);
  engine::GameObject& scenery =
      EnvironmentTemplate(content.environments, nullptr, nullptr)(world, nullptr);

  world.CreateObject("Tournament Checker").AddComponent<TournamentCheker>();
  PlaceTournament(world);
  // The parts are kept because the runner card and the end-of-level panels are both placed under
  // this canvas.
  MainCanvasParts mainCanvas = SpawnMainCanvas(world);
  SpawnChestRoom(world);
  PlaceCardPacksAndRewardsDeck(world);
  CardController& card =
      PlaceRunnerCard(world, *content.cardTuning, mainCanvas.canvas->transform(), redesignedLayout);
  PlaceEolPanels(world, card, mainCanvas.canvas->transform());
  // Reads the card's `sellRvPanel`, so it goes after the card and its panels are placed; with no
  // panel, no wheel is made.
  PlaceSellWheel(world, card);
  WireLevelCompletionToEndZone();
  PlaceAlbum(world);
  WireMetaIntoRunnerScene(world, card);
  // The battle's loading cover only where the game has its battle scene.
  if (world.HasScene(SceneNames::kBattle))
    card.battleLoadingScreen = SpawnBattleLoadingScreen(world, SceneNames::kBattle).gameObject();
  // If the scenery has no EnvironmentController, there are no road materials to share and the
  // card's course templates are not set here.
  if (const auto* environment = scenery.GetComponent<EnvironmentController>())
    WireCourses(card, content, CoursePartsFor(*environment, content));
  // The fight tuning is used twice: in the end zone template above and, when it is present, on the
  // card here.
  if (content.eolFight) ApplyFightTuning(card, *content.eolFight);
  WireServiceScreensIntoRunnerScene(world);
}

}  // namespace deckrunner
