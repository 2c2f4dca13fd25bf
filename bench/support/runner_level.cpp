/*
 * Brings the game from nothing to a warmed-up run under headless launch settings. Start fills a
 * temporary data folder, loads the content, starts the services, registers the scenes and steps
 * frames until the runner scene is active. Restart then raises the saved cards' course level,
 * rebuilds the scene, checks that the course is curved and touches the screen. Open does both,
 * while OpenMenu goes no further than a loaded course. Waits are counted in stepped frames, not
 * wall-clock time, and progress is read from the controllers' static instances, which can be null
 * between scenes.
 */
#include "support/runner_level.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "cards/card_content_loader.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/launch_settings.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/services/local_services.h"
#include "platform/storage/data_folder.h"
#include "runner/card/card_controller.h"
#include "runner/course/course_controller.h"
#include "runner/player/player_controller.h"
#include "scenes/runner_content.h"
#include "scenes/scene_names.h"
#include "scenes/scenes.h"

namespace deckrunner::bench {
namespace {

constexpr std::uint64_t kSeed = 5;
// Curved courses on, and the remote settings delivered at once so that start-up does not wait.
constexpr const char* kRemoteConfig =
    R"({"B_CURVE_COURSES": true, "simulation": {"remoteDelay": 0}})";
// Where a player puts the thumb, on the 1080x1920 interface reference.
constexpr float kTouchX = 540.0f / 1080.0f;
constexpr float kTouchYFromTop = 1500.0f / 1920.0f;

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "deckrunner-bench-XXXXXX").string();
  // mkdtemp replaces the X characters inside `pattern` itself, so the string returned below is the
  // name of the created folder. An empty path tells PrepareData that it failed.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Both instances are checked because Restart dereferences them without a test of its own once this
// holds.
bool CourseLoaded() {
  const CardController* card = CardController::instance.get();
  return card && card->IsCourseLoaded() && CourseController::instance;
}

}  // namespace

void ApplyRequestedResolutionHeadless(engine::World& world) {
  engine::Screen& screen = world.Module<engine::Screen>();
  if (!screen.resolutionChanged()) return;
  // Clearing the flag first means each request is handled once, even when no size comes with it.
  screen.ClearResolutionChanged();
  if (const auto& r = screen.requestedResolution())
    world.Module<engine::Input>().SetScreenSize(r->width, r->height);
}

RunnerLevel::TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  // The path is empty when no folder could be made.
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

// Frame calls `afterFrame_` without a check, and calling an empty std::function throws, so an
// empty argument is replaced by the default here.
RunnerLevel::RunnerLevel(AfterFrame afterFrame)
    : afterFrame_(afterFrame ? std::move(afterFrame)
                             : AfterFrame(ApplyRequestedResolutionHeadless)) {}

RunnerLevel::~RunnerLevel() = default;

bool RunnerLevel::PrepareData(std::string& error) {
  dataFolder_.path = MakeTemporaryFolder();
  if (dataFolder_.path.empty() || !engine::DataFolder::Prepare(dataFolder_.path, &error)) {
    // When the folder could not be made, Prepare is skipped and has left no message.
    if (error.empty()) error = "cannot make a temporary data folder";
    return false;
  }
  // The temporary stream closes at the end of this statement, so the file is complete before Start
  // launches the services.
  std::ofstream(dataFolder_.path / "remote_config.json") << kRemoteConfig;
  return true;
}

bool RunnerLevel::Open(std::string& error) {
  return Start(error) && Restart(error);
}

bool RunnerLevel::OpenMenu(std::string& error) {
  if (!Start(error)) return false;
  if (!RunUntil(CourseLoaded, 10)) {
    error = "the runner scene never loaded its course";
    return false;
  }
  RunFor(1.5f);
  return true;
}

bool RunnerLevel::Start(std::string& error) {
  engine::Log::SetQuiet(true);
  if (!PrepareData(error)) return false;
  CardCatalogueLoad cards = LoadCardCatalogue(DR_ASSETS_DIR);
  if (!cards) {
    error = "the card content is broken: " + cards.error->Message();
    return false;
  }
  RunnerContentLoad runner = LoadRunnerContent(DR_ASSETS_DIR);
  if (!runner) {
    error = "the runner content is broken: " + runner.error->Message();
    return false;
  }

  // Seeded before the first scene loads, so that its random draws start from a fixed state.
  // Restart does not seed again.
  engine::Random::Seed(kSeed);
  // Headless services: ads finish at once, as nobody watches them during a measurement.
  engine::StartLocalServices(world_, {dataFolder_.path, std::nullopt, true});
  auto& launch = world_.Module<engine::LaunchSettings>();
  launch.headless = true;
  launch.seed = kSeed;
  launch.dataFolder = dataFolder_.path;
  launch.contentFolder = DR_ASSETS_DIR;
  launch.gameSettings = gameSettings_;
  RegisterScenes(world_, cards.catalogue,
                 std::make_shared<const RunnerContent>(std::move(runner.content)));
  world_.LoadScene(FirstSceneName());
  if (!RunUntil([this] { return world_.activeSceneName() == SceneNames::kRunner; }, 30)) {
    error = "the loading scene never opened the runner scene";
    return false;
  }
  return true;
}

// Every saved list gets the level, so it does not matter which kind of card is played. A missing
// manager is passed over silently; Restart compares the card's actual level afterwards.
void RunnerLevel::SetCourseLevel() {
  if (GameManager* game = GameManager::instance.get()) game->levelNo = kLevelNo;
  SaveManager* save = SaveManager::instance.get();
  if (!save) return;
  SavedCards& cards = save->activeSave.savedCards;
  for (std::vector<CardVariables>* list : {&cards.savedBasketballCards, &cards.savedPokemonCards,
                                           &cards.savedMonsterCards, &cards.savedLinearCards})
    for (CardVariables& record : *list) record.courseLevel = kCourseLevel;
}

bool RunnerLevel::Restart(std::string& error) {
  GameManager* game = GameManager::instance.get();
  if (!game) {
    error = "there is no game manager";
    return false;
  }
  SetCourseLevel();
  // The game's own way to play the level again: the run's flags cleared, the scene built anew.
  game->RestartLevelLanguage();
  // Without this frame the old scene's course could satisfy CourseLoaded at once, and the wait
  // would end before the new scene is built.
  Frame();
  if (!RunUntil(CourseLoaded, 10)) {
    error = "the runner scene never loaded its course";
    return false;
  }
  if (CardController::instance->courseLevel != kCourseLevel) {
    error = "the card is at course level " + std::to_string(CardController::instance->courseLevel);
    return false;
  }
  // As a player would: look at the course a moment, then touch the screen to start.
  RunFor(1.5f);
  const PlayerController* player = PlayerController::instance.get();
  if (!CourseController::instance->IsCurved() || !player || !player->IsCurved()) {
    error = "the course of the level is not curved";
    return false;
  }
  Touch(true);
  // One frame between press and release lets the game step once with the pointer down.
  Frame();
  Touch(false);
  if (!RunUntil([] { return GameManager::instance && GameManager::instance->HasStarted(); }, 2)) {
    error = "a touch did not start the run";
    return false;
  }
  // About 180 frames of warm-up; Running then makes sure the card has not already finished.
  RunFor(3);
  if (!Running()) {
    error = "the run ended during the warm-up";
    return false;
  }
  return true;
}

bool RunnerLevel::Running() const {
  const GameManager* game = GameManager::instance.get();
  const CardController* card = CardController::instance.get();
  return game && card && game->playingState == PlayingState::Playing && !card->isEol;
}

void RunnerLevel::Frame() {
  world_.Step(kFrameTime);
  afterFrame_(world_);
}

// The condition is tested before each frame and once more after the last, so a result of the final
// frame still counts. If it already holds, no frame is stepped.
bool RunnerLevel::RunUntil(const std::function<bool()>& done, float seconds) {
  for (float t = 0; t < seconds; t += kFrameTime) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void RunnerLevel::RunFor(float seconds) {
  for (float t = 0; t < seconds; t += kFrameTime) Frame();
}

void RunnerLevel::Touch(bool down) {
  const engine::Screen& screen = world_.Module<engine::Screen>();
  // The touch height is measured from the top, while the pointer position counts up from the
  // bottom. On a 1080x1920 screen the point is x = 540 and y = (1 - 0.78125) * 1920 = 420.
  const engine::Vec2 at{kTouchX * static_cast<float>(screen.width()),
                        (1 - kTouchYFromTop) * static_cast<float>(screen.height())};
  engine::Input& input = world_.Module<engine::Input>();
  if (down)
    input.PointerDown(0, at);
  else
    input.PointerUp(0, at);
}

}  // namespace deckrunner::bench
