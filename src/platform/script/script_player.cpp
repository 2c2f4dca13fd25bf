/*
 * Plays a list of script commands into a World, a batch before each frame. BeforeFrame walks the
 * list from next_, and Execute answers each command with a Flow: go on at once, ask the same
 * command again next frame, go on after one frame, or stop. started_ is false on a command's first
 * call and true on its repeats, so timed commands set their end time, frame count or drag start
 * just once. Quit and Fail both set exitCode_, after which no command runs until Load clears it.
 */
#include "platform/script/script_player.h"

#include <iostream>

#include "platform/core/backend.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/script/console_commands.h"
#include "platform/script/nearest.h"
#include "platform/script/quote.h"
#include "platform/script/state_dump.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

// Time comparisons allow for the rounding of summed frame times.
constexpr double kTimeSlack = 1e-6;

}  // namespace

ScriptPlayer::ScriptPlayer(World& world)
    : WorldModule(world), dumps_(&std::cout), errors_(&std::cerr) {}

// Timers and drag fields need no reset, because started_ = false makes the next timed command set
// them again. Output streams, handlers and the command source stay as they were.
void ScriptPlayer::Load(Script script) {
  script_ = std::move(script);
  loaded_ = true;
  next_ = 0;
  finished_ = false;
  started_ = false;
  fingers_ = {};
  exitCode_.reset();
  error_.clear();
}

// Only the addresses are kept, so both streams must outlive their use by the player.
void ScriptPlayer::SetOutput(std::ostream& dumps, std::ostream& errors) {
  dumps_ = &dumps;
  errors_ = &errors;
}

void ScriptPlayer::BeforeFrame() {
  while (loaded_ && !exitCode_) {
    if (next_ >= script_.commands.size()) {
      std::vector<ScriptCommand> more = source_ ? source_() : std::vector<ScriptCommand>{};
      if (more.empty()) break;
      // The commands played so far are dropped, so a long session keeps only what is due.
      script_.commands = std::move(more);
      next_ = 0;
      started_ = false;
    }
    const ScriptCommand& command = script_.commands[next_];
    Flow flow = command.atFrame > 0 ? AwaitFrame(command) : Flow::Next;
    // Waiting for a given frame leaves started_ false, so the command still gets its first call
    // when that frame comes.
    if (flow == Flow::Stop || flow == Flow::Stay) return;
    flow = Execute(command);
    if (flow == Flow::Stop) return;
    if (flow == Flow::Stay) {
      started_ = true;
      return;
    }
    // Inputs recorded in one frame reach the game together, in the order they came.
    if (flow == Flow::NextAfterFrame && NextSharesFrame()) flow = Flow::Next;
    // NextSharesFrame reads the command just run at next_, so the index moves only after it. With
    // touch, drag and release all at frame 5, the first two go straight on and only the release
    // ends the batch.
    ++next_;
    started_ = false;
    if (flow == Flow::NextAfterFrame) return;
  }
  // A command that needs a frame returns above, so this becomes true one call later, when that
  // frame has run.
  finished_ = loaded_ && !exitCode_;
}

// The screen size is read on each call, so fingers kept in reference units still map correctly
// after a resize.
Vec2 ScriptPlayer::ToScreen(Vec2 reference) const {
  const Screen& screen = world().Module<Screen>();
  return ReferenceToScreen(reference, screen.width(), screen.height());
}

// Returns Stop so that a caller can fail and leave in one statement. It doesn't tell the world to
// quit; the code is only kept for exitCode().
ScriptPlayer::Flow ScriptPlayer::Fail(const ScriptCommand& command, const std::string& reason,
                                      int code) {
  error_ = script_.file + ":" + std::to_string(command.line) + ": " + reason;
  *errors_ << error_ << std::endl;
  exitCode_ = code;
  return Flow::Stop;
}

ScriptPlayer::Flow ScriptPlayer::AwaitFrame(const ScriptCommand& c) {
  // With frameCount 4 the coming frame is 5: a command at 5 runs now, one at 7 waits, and one at 3
  // fails with code 2.
  const long coming = world().time().frameCount + 1;
  if (coming < c.atFrame) return Flow::Stay;
  if (coming > c.atFrame)
    return Fail(c,
                "at: frame " + std::to_string(c.atFrame) + " has already run (the next frame is " +
                    std::to_string(coming) + ")",
                2);
  return Flow::Next;
}

bool ScriptPlayer::NextSharesFrame() const {
  const ScriptCommand& c = script_.commands[next_];
  return c.atFrame > 0 && next_ + 1 < script_.commands.size() &&
         script_.commands[next_ + 1].atFrame == c.atFrame;
}

ScriptPlayer::Flow ScriptPlayer::Execute(const ScriptCommand& c) {
  const Time& time = world().time();
  Input& input = world().Module<Input>();
  switch (c.kind) {
    case ScriptCommandKind::Wait:
      if (!started_) until_ = time.time + c.seconds;
      return time.time >= until_ - kTimeSlack ? Flow::Next : Flow::Stay;
    case ScriptCommandKind::WaitReal:
      if (!started_) until_ = time.unscaledTime + c.seconds;
      return time.unscaledTime >= until_ - kTimeSlack ? Flow::Next : Flow::Stay;
    case ScriptCommandKind::Frames:
      // With 3, three calls return Stay and the fourth goes on, so exactly three frames run in
      // between; 0 takes none.
      if (!started_) framesLeft_ = c.frames;
      if (framesLeft_ <= 0) return Flow::Next;
      --framesLeft_;
      return Flow::Stay;
    case ScriptCommandKind::WaitScene:
      if (!started_) until_ = time.unscaledTime + c.seconds;
      // The scene is checked before the time-out, so one that arrives right at the limit still
      // passes.
      if (world().activeSceneName() == c.text) return Flow::Next;
      if (time.unscaledTime >= until_ - kTimeSlack)
        return Fail(c,
                    "wait-scene: the scene is still " + Quote(world().activeSceneName()) +
                        " after " + std::to_string(c.seconds) + " real seconds, not " +
                        Quote(c.text),
                    1);
      return Flow::Stay;
    case ScriptCommandKind::Touch:
      // The finger number indexes fingers_, so it must be from 0 to 9. The position is kept in
      // reference units as the start of a later drag or release.
      fingers_[c.finger] = c.position;
      input.PointerDown(c.finger, ToScreen(c.position));
      return Flow::NextAfterFrame;
    case ScriptCommandKind::Drag: {
      if (!started_) {
        // fingers_ changes with every move, so the start point is kept apart for the
        // interpolation.
        dragFrom_ = fingers_[c.finger];
        dragStart_ = time.unscaledTime;
      }
      // Where the finger should be at the end of the coming frame, judged by the last frame's
      // length, so that the last move lands on the target when the time is up.
      double t = 1.0;
      // For a drag of 0.1 s at 0.05 s a frame, the first call gives t = 0.5, halfway, and the
      // second reaches 1.0 and uses the target itself. A duration of 0 jumps there in one move.
      if (c.seconds > 0)
        t = (time.unscaledTime - dragStart_ + time.unscaledDeltaTime) / c.seconds + kTimeSlack;
      Vec2 p = t >= 1.0 ? c.position : dragFrom_ + (c.position - dragFrom_) * static_cast<float>(t);
      fingers_[c.finger] = p;
      input.PointerMove(c.finger, ToScreen(p));
      return t >= 1.0 ? Flow::NextAfterFrame : Flow::Stay;
    }
    case ScriptCommandKind::Release:
      if (c.hasPosition) fingers_[c.finger] = c.position;
      input.PointerUp(c.finger, ToScreen(fingers_[c.finger]));
      return Flow::NextAfterFrame;
    case ScriptCommandKind::Cancel:
      input.PointerCancel(c.finger);
      return Flow::NextAfterFrame;
    case ScriptCommandKind::Tap:
      return Tap(c);
    case ScriptCommandKind::Key:
      // The press goes in on the first call and the release on the second, so the game sees the
      // key held for one frame.
      if (!started_) {
        input.KeyDown(KeyFromName(c.text));
        return Flow::Stay;
      }
      input.KeyUp(KeyFromName(c.text));
      return Flow::NextAfterFrame;
    case ScriptCommandKind::KeyDown:
      input.KeyDown(KeyFromName(c.text));
      return Flow::NextAfterFrame;
    case ScriptCommandKind::KeyUp:
      input.KeyUp(KeyFromName(c.text));
      return Flow::NextAfterFrame;
    case ScriptCommandKind::Dump:
      return Dump(c);
    case ScriptCommandKind::ExpectScene:
      if (world().activeSceneName() != c.text)
        return Fail(c,
                    "expect-scene: the active scene is " + Quote(world().activeSceneName()) +
                        ", not " + Quote(c.text),
                    1);
      return Flow::Next;
    case ScriptCommandKind::Screenshot:
      if (!screenshot_) {
        Log::Warning(script_.file + ":" + std::to_string(c.line) +
                     ": screenshot skipped: this backend draws nothing");
        return Flow::Next;
      }
      if (auto problem = screenshot_(std::filesystem::path(c.text)))
        return Fail(c, "screenshot: " + *problem, 1);
      return Flow::Next;
    case ScriptCommandKind::Clock:
      Clock::ApplyCommand(c.text);
      if (commandListener_) commandListener_(c);
      return Flow::Next;
    case ScriptCommandKind::Quit:
      exitCode_ = c.exitCode;
      // The code goes to exitCode_, which ends the loop in BeforeFrame, and to the world.
      world().Quit(c.exitCode);
      return Flow::Stop;
    case ScriptCommandKind::Console: {
      std::string problem;
      if (!ConsoleCommands::Run(world(), c.text, problem))
        return Fail(c, "console: " + problem, 2);
      return Flow::NextAfterFrame;
    }
  }
  return Flow::Next;
}

// Clicks through the UiSystem rather than the Input pointers. A missing object and a refused click
// both fail with code 2, the first with the nearest paths listed; the listener hears only of
// clicks that succeeded.
ScriptPlayer::Flow ScriptPlayer::Tap(const ScriptCommand& c) {
  if (!world().FindByPath(c.text)) {
    std::string reason = "tap: there is no object at " + Quote(c.text);
    auto near = NearestObjectPaths(world(), c.text);
    if (near.empty()) {
      reason += " (the scene " + Quote(world().activeSceneName()) + " has no objects)";
    } else {
      reason += "; nearest:";
      for (std::size_t i = 0; i < near.size(); ++i) reason += (i ? ", " : " ") + near[i];
    }
    return Fail(c, reason, 2);
  }
  std::string whyNot;
  if (!world().Module<UiSystem>().ClickPath(c.text, &whyNot)) return Fail(c, "tap: " + whyNot, 2);
  if (commandListener_) commandListener_(c);
  return Flow::NextAfterFrame;
}

// Indent -1 prints the JSON compactly on one line, so each dump is one line of output.
ScriptPlayer::Flow ScriptPlayer::Dump(const ScriptCommand& c) {
  std::string problem;
  auto dump = DumpState(world(), c.text, problem);
  if (!dump) return Fail(c, "dump: " + problem, 2);
  // A name that is not UTF-8 shows as U+FFFD rather than stopping the dump.
  *dumps_ << dump->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  return Flow::Next;
}

// A player that is already loaded wins over the script in the options. Null with `error` untouched
// means no script was asked for. The file is parsed before the player is touched, so a bad script
// changes nothing in it.
ScriptPlayer* PrepareScriptPlayer(World& world, const RunOptions& options, std::string& error) {
  ScriptPlayer* existing = world.FindModule<ScriptPlayer>();
  if (existing && existing->loaded()) return existing;
  if (!options.script) return nullptr;
  auto script = LoadScriptFile(*options.script, error);
  if (!script) return nullptr;
  ScriptPlayer& player = world.Module<ScriptPlayer>();
  player.Load(std::move(*script));
  return &player;
}

}  // namespace engine
