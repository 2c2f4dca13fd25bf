#include "platform/headless/headless_backend.h"

#include <iostream>

#include "platform/core/quit_signal.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/script/script_player.h"

namespace engine {
namespace {

// Exit code of a script that cannot be read or is unsound.
constexpr int kBadScriptExitCode = 2;

// A resolution the game asks for becomes the screen size at once: nothing else is drawn on.
void ApplyRequestedResolution(World& world) {
  Screen& screen = world.Module<Screen>();
  if (!screen.resolutionChanged()) return;
  screen.ClearResolutionChanged();
  if (const auto& r = screen.requestedResolution())
    world.Module<Input>().SetScreenSize(r->width, r->height);
}

// The program ends here: the game gets its quit notification whatever ended the run.
int Finish(World& world, int code) {
  if (!world.quitRequested()) world.Quit(code);
  return code;
}

}  // namespace

int HeadlessBackend::Run(World& world, const RunOptions& options) {
  world.Module<Input>().SetScreenSize(kScreenWidth, kScreenHeight);
  std::string error;
  ScriptPlayer* player = PrepareScriptPlayer(world, options, error);
  if (!error.empty()) {
    std::cerr << error << std::endl;
    return kBadScriptExitCode;
  }
  QuitSignalGuard signals;
  for (long frame = 0; options.maxFrames < 0 || frame < options.maxFrames; ++frame) {
    if (world.quitRequested()) return world.exitCode();
    if (int signal = QuitSignalGuard::Pending())
      return Finish(world, QuitSignalGuard::ExitCode(signal));
    if (player) {
      player->BeforeFrame();
      if (world.quitRequested()) return world.exitCode();
      if (auto code = player->exitCode()) return Finish(world, *code);
      if (player->finished()) return Finish(world, 0);
    }
    world.Step(SpedUpFrameTime(kFrameTime, options.speed, world.time().maximumDeltaTime));
    ApplyRequestedResolution(world);
  }
  return world.quitRequested() ? world.exitCode() : Finish(world, 0);
}

}  // namespace engine
