/*
 * Sets up a game run and hands it to a backend. The inputs are checked first, then the random
 * generator is seeded and the content loaded, and then the world is filled with its services,
 * launch settings, script or autoplayer, recorder and scenes. The backend runs that world, and
 * afterwards the recording is finished and the exit code settled. Each refusal on the way returns
 * kUsageExitCode before the backend runs.
 */
#include "run_game.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "autoplay/autoplayer.h"
#include "backend_choice.h"
#include "cards/card_content_loader.h"
#include "command_line.h"
#include "core/game_manager.h"
#include "core/save_status.h"
#include "localization/localization.h"
#include "core/tunable_setting_input.h"
#include "localization/localization.h"
#include "output_file_check.h"
#include "platform/core/launch_settings.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/script/nearest.h"
#include "platform/script/quote.h"
#include "platform/script/script_player.h"
#include "platform/services/local_services.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/data_folder_lock.h"
#include "replay/progress_dump.h"
#include "replay/session_recorder.h"
#include "scenes/meta_wiring.h"
#include "scenes/runner_content.h"
#include "scenes/scenes.h"

namespace deckrunner {
namespace {

// Microseconds since the clock's epoch, so runs started at different moments get different seeds.
// RunGame logs the value, which lets such a run be repeated with --seed.
std::uint64_t ClockSeed() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

// The authored content: $DECKRUNNER_ASSETS_DIR when set, else the project's assets folder.
std::filesystem::path AssetsFolder() {
  if (const char* dir = std::getenv("DECKRUNNER_ASSETS_DIR"); dir && *dir) return dir;
  return DR_ASSETS_DIR;
}

// Returns the exit code as well as printing, so that a check can end the run with a single return
// statement.
int Refuse(const std::string& problem) {
  std::cerr << kProgramName << ": " << problem << std::endl;
  return kUsageExitCode;
}

}  // namespace

int RunGame(const AppOptions& options) {
  // Everything that can be wrong with the input is checked before anything starts.
  std::optional<engine::Script> script;
  if (options.script) {
    std::string error;
    script = engine::LoadScriptFile(*options.script, error);
    // The error is printed as LoadScriptFile worded it, without the program name in front.
    if (!script) {
      std::cerr << error << std::endl;
      return kUsageExitCode;
    }
  }
  // The screenshot is written after the last frame: a path that cannot take it fails now.
  if (options.screenshot)
    if (auto problem = OutputFileProblem(*options.screenshot))
      return Refuse("--screenshot: " + *problem);
  // The recorder opens this path only after the content has loaded, so a bad path is reported
  // here, before that work.
  if (options.record)
    if (auto problem = OutputFileProblem(*options.record)) return Refuse("--record: " + *problem);
  std::string whyNoBackend;
  // Chosen before the data folder is prepared, so a run that has no usable window ends without
  // getting that far.
  std::unique_ptr<engine::Backend> backend = ChooseBackend(options, whyNoBackend);
  if (!backend) return Refuse(whyNoBackend + "; run with --headless to play without a window");

  std::string folderProblem;
  std::filesystem::path dataFolder = engine::DataFolder::Resolve(options.dataDir, &folderProblem);
  // An empty path means that no folder could be resolved. Testing it first keeps Prepare from
  // being called with it; either step leaves its reason in folderProblem.
  if (dataFolder.empty() || !engine::DataFolder::Prepare(dataFolder, &folderProblem))
    return Refuse(folderProblem);
  std::error_code emptyError;
  // Asked before the lock is taken and the services start, so that nothing they may put into the
  // folder counts. The recorder gets the answer as part of its start data.
  const bool freshFolder = std::filesystem::is_empty(dataFolder, emptyError) || emptyError;
  // Held to the end of the run: a second game on the folder would undo this one's saves.
  engine::DataFolderLock folderLock(dataFolder, engine::DataFolderLock::Mode::Game);
  if (!folderLock.mayWrite()) return Refuse(folderLock.problem());
  if (options.remoteConfig) {
    std::error_code ec;
    // One status query serves both tests below, and the error_code form does not throw when the
    // file is missing.
    const auto status = std::filesystem::status(*options.remoteConfig, ec);
    const std::string named = engine::Escape(options.remoteConfig->string());
    if (!std::filesystem::exists(status))
      return Refuse("--remote-config: there is no file at " + named);
    // A FIFO or a device would be read as the remote settings and could never end.
    if (!std::filesystem::is_regular_file(status))
      return Refuse("--remote-config: " + named + " is not a regular file");
  }

  {
    // A setting that the game would not take is refused before anything starts.
    GameManager probe;
    // The probe is thrown away at the end of this block and only shows whether each name and value
    // is accepted. The settings themselves travel on in launch.gameSettings.
    for (const auto& [name, value] : options.gameSettings)
      if (auto problem = SetTunableSetting(probe, name, value)) {
        // When the nearest name is the very name given, the name was right and the value was
        // wrong, so no other name is suggested.
        const auto near = engine::NearestNames(name, TunableSettingNames(), 1);
        return Refuse(
            "--game-setting: " + *problem +
            (near.empty() || near.front() == name ? "" : " (did you mean " + near.front() + "?)"));
      }
  }

  // The option is optional rather than zero by default, so "--seed 0" is a real seed and does not
  // fall back to the clock.
  std::uint64_t seed = options.seed.value_or(ClockSeed());
  // Seeded before the content, the world and the scenes are set up, so a draw made by any of them
  // already follows from this seed.
  engine::Random::Seed(seed);
  if (!options.seed)
    engine::Log::Info("random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                      " plays the same game again)");

  std::filesystem::path assets = AssetsFolder();
  // The three content loads follow one pattern: the result tests false when it failed, and its
  // error then holds the message. Unlike a language file, none of them can be left out.
  CardCatalogueLoad cards = LoadCardCatalogue(assets);
  if (!cards) {
    std::cerr << kProgramName << ": the card content is broken: " << cards.error->Message()
              << std::endl;
    return kUsageExitCode;
  }
  RunnerContentLoad runner = LoadRunnerContent(assets);
  if (!runner) {
    std::cerr << kProgramName << ": the runner content is broken: " << runner.error->Message()
              << std::endl;
    return kUsageExitCode;
  }
  MetaContentLoad meta = LoadMetaContent(assets);
  if (!meta) {
    std::cerr << kProgramName
              << ": the missions, shop or skins content is broken: " << meta.error->Message()
              << std::endl;
    return kUsageExitCode;
  }
  // The skins, shop and missions content is installed before the first scene is loaded, as are the
  // texts below.
  InstallMetaContent(meta.content);

  // A language file that cannot be used is left out: its players see the authored texts.
  LocalizationLoad languages = LoadLocalization(assets);
  for (const CardContentError& problem : languages.problems)
    engine::Log::Warning("a language file is left out: " + problem.Message());
  for (const CardContentError& warning : languages.warnings)
    engine::Log::Warning("language file: " + warning.Message());
  InstallLocalizationContent(languages.content);

  // Declared after the backend and the folder lock, so it is destroyed before both: whatever it
  // does while it is torn down still happens under the lock.
  engine::World world;
  engine::StartLocalServices(world, {dataFolder, options.remoteConfig, options.headless});
  // Filled in before the first scene is loaded, so that code started by a scene finds the final
  // values.
  auto& launch = world.Module<engine::LaunchSettings>();
  launch.developerMode = options.developer;
  launch.headless = options.headless;
  launch.scripted = script.has_value();
  launch.seed = seed;
  launch.dataFolder = dataFolder;
  launch.appVersion = std::string(kVersion);
  launch.contentFolder = assets;
  launch.gameSettings = options.gameSettings;
  // This moves the commands out of `script`, so later lines ask options.script instead.
  if (script) world.Module<engine::ScriptPlayer>().Load(std::move(*script));
  // Owned here because the command source below holds a reference to it; it has to stay alive
  // while the backend runs.
  std::unique_ptr<Autoplayer> autoplayer;
  if (options.autoplay) {
    launch.scripted = true;
    autoplayer = std::make_unique<Autoplayer>(*options.autoplay, std::cout, std::cerr);
    auto& player = world.Module<engine::ScriptPlayer>();
    // An empty script with a name; the commands come from the source set next, which asks the
    // autoplayer for them. It cannot replace a script file, since ParseCommandLine refuses
    // --script together with --autoplay.
    player.Load(engine::Script{"autoplay", {}});
    player.SetCommandSource([&world, &autoplayer] { return autoplayer->Next(world); });
  }

  std::unique_ptr<SessionRecorder> recorder;
  if (options.record) {
    RecordingStart start{seed,        options.speed,        options.headless, options.remoteConfig,
                         freshFolder, std::string(kVersion)};
    std::string problem;
    recorder = SessionRecorder::Open(*options.record, start, problem);
    if (!recorder) return Refuse("--record: " + problem);
    // Attached before the first scene is loaded, so the recorder is in place when the session
    // begins.
    recorder->Attach(world);
  }

  RegisterProgressDump();
  // The scenes must be registered before LoadScene can ask for one by name.
  RegisterScenes(world, cards.catalogue,
                 std::make_shared<const RunnerContent>(std::move(runner.content)));
  world.LoadScene(FirstSceneName());

  engine::RunOptions run;
  run.speed = options.speed;
  run.screenshot = options.screenshot;
  run.script = options.script;
  // -1 stands for no limit given. It cannot be mistaken for a real count, because --frames accepts
  // only 1 or more.
  run.maxFrames = options.frames.value_or(-1);
  // A recorded or replayed session steps whole frames of fixed length in the window too, so the
  // same inputs in the same frames play the same game on either backend.
  run.fixedFrameTime = options.record.has_value() || options.script.has_value();
  const int code = backend->Run(world, run);
  // A recording that cannot be finished is logged but does not change the exit code of the run.
  if (recorder)
    if (auto problem = recorder->Finish(world, code)) engine::Log::Error(*problem);
  // The run's code goes through this last step, so the process may end with a different one.
  return ExitCodeAfterSaving(world, code, std::cerr);
}

}  // namespace deckrunner
