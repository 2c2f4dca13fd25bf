#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/world_module.h"
#include "platform/script/script.h"

namespace engine {

struct RunOptions;

// Plays a script into a running world: input, button taps, waits, state dumps. The backend calls
// BeforeFrame() before every World::Step, where a window backend feeds its own events, so that a
// script drives the game exactly as a player would. Commands that act (touch, drag, release, tap,
// key...) each give the game one frame to see them; dumps and checks take no frame.
class ScriptPlayer : public WorldModule {
 public:
  // Saves the current picture; returns the problem, or nothing when the file was written.
  using ScreenshotHandler = std::function<std::optional<std::string>(const std::filesystem::path&)>;

  explicit ScriptPlayer(World& world);

  void Load(Script script);
  bool loaded() const { return loaded_; }

  // Runs the commands due before the next frame.
  void BeforeFrame();
  // Every command has run and the frame the last one asked for is over.
  bool finished() const { return finished_; }
  // Set once the script has quit (its code) or failed (1 for a failed check, 2 for a fault).
  std::optional<int> exitCode() const { return exitCode_; }
  // The failure, as "FILE:LINE: reason".
  const std::string& error() const { return error_; }

  // Dumps go to `dumps` and failures to `errors` (standard output and error by default).
  void SetOutput(std::ostream& dumps, std::ostream& errors);
  // Without a handler a screenshot command is skipped with a warning.
  void SetScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }
  // Gives the commands that follow once the loaded ones have run; the script is finished when
  // it gives none. A player made of code plays through this.
  using CommandSource = std::function<std::vector<ScriptCommand>()>;
  void SetCommandSource(CommandSource source) { source_ = std::move(source); }
  // Hears every command that changed the game without going through the input: a tap that
  // reached its button, a clock that was set. A session recorder listens.
  using CommandListener = std::function<void(const ScriptCommand&)>;
  void SetCommandListener(CommandListener listener) { commandListener_ = std::move(listener); }

 private:
  enum class Flow { Next, Stay, NextAfterFrame, Stop };

  Flow Execute(const ScriptCommand& command);
  Flow Tap(const ScriptCommand& command);
  Flow Dump(const ScriptCommand& command);
  Flow Fail(const ScriptCommand& command, const std::string& reason, int code);
  // For a command given a frame: Next when that frame is the coming one, Stay before it.
  Flow AwaitFrame(const ScriptCommand& command);
  // The command after `next_` reaches the game in the same given frame.
  bool NextSharesFrame() const;
  // Reference-screen point (origin top left) in the input's screen coordinates.
  Vec2 ToScreen(Vec2 reference) const;

  Script script_;
  bool loaded_ = false;
  std::size_t next_ = 0;
  bool finished_ = false;
  // State of the command at `next_` while it spans frames.
  bool started_ = false;
  double until_ = 0;
  long framesLeft_ = 0;
  Vec2 dragFrom_;
  double dragStart_ = 0;
  std::array<Vec2, 10> fingers_{};

  std::optional<int> exitCode_;
  std::string error_;
  std::ostream* dumps_;
  std::ostream* errors_;
  ScreenshotHandler screenshot_;
  CommandSource source_;
  CommandListener commandListener_;
};

// The world's script player with the script of `options` loaded, when the world has none loaded
// yet; null without a script. A script file that cannot be read or is unsound gives null and its
// message in `error`.
ScriptPlayer* PrepareScriptPlayer(World& world, const RunOptions& options, std::string& error);

}  // namespace engine
