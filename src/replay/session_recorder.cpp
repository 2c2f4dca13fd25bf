/*
 * Writes a running session down as a script. Open creates the file with a comment on how to replay
 * it, Attach hooks the recorder into the world and fixes the clock, and the two listeners then add
 * a line per event they keep, until Finish adds the quit and the final state. The calls must come
 * in that order, since lines take their frame number from the attached world.
 */
#include "replay/session_recorder.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/input/key.h"
#include "platform/input/screen.h"
#include "platform/script/quote.h"
#include "platform/script/script.h"
#include "platform/script/script_player.h"
#include "platform/script/state_dump.h"

namespace deckrunner {
namespace {

// The seed is written even when it is 0, while normal speed and an absent remote config are left
// out.
std::string Replayed(const RecordingStart& start, const std::filesystem::path& file) {
  std::string line = "deckrunner";
  if (start.headless) line += " --headless";
  line += " --script " + file.string() + " --seed " + std::to_string(start.seed);
  if (start.speed != 1.0f) line += " --speed " + ExactNumber(start.speed);
  if (start.remoteConfig) line += " --remote-config " + start.remoteConfig->string();
  return line;
}

// A path goes in quotes when a # would end the line early.
std::string PathArgument(const std::string& path) {
  if (path.find('#') == std::string::npos || path.find('"') != std::string::npos) return path;
  return "\"" + path + "\"";
}

}  // namespace

std::string ExactNumber(float value) {
  // The script reads a double and takes the nearest float: the float's shortest text usually
  // comes back as the same float, and the double's always does.
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  double back = 0;
  std::from_chars(text, end, back);
  // Takes the same way back as the script, from text to double to float, and keeps the short text
  // only if the same float comes out.
  if (ec == std::errc() && static_cast<float>(back) == value) return std::string(text, end);
  auto [end2, ec2] = std::to_chars(text, text + sizeof text, static_cast<double>(value));
  return std::string(text, ec2 == std::errc() ? end2 : text);
}

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::filesystem::path& file,
                                                       const RecordingStart& start,
                                                       std::string& problem) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    problem = "cannot write the recording " + engine::Escape(file.string());
    return nullptr;
  }
  out << "# Deckrunner " << start.version << " session, recorded "
      << (start.headless ? "headless" : "in the window") << "; replay it with\n#   "
      << Replayed(start, file) << "\n# "
      << (start.freshDataFolder ? "from a fresh data folder"
                                : "from a data folder in the state this session started from")
      << " (the save, the preferences and the remote settings decide the game too).\n";
  out.flush();
  return std::unique_ptr<SessionRecorder>(new SessionRecorder(file, std::move(out)));
}

SessionRecorder::SessionRecorder(std::filesystem::path file, std::ofstream out)
    : file_(std::move(file)), out_(std::move(out)) {}

// The listeners capture `this`, so the recorder must stay alive as long as the world can call
// them.
void SessionRecorder::Attach(engine::World& world) {
  world_ = &world;
  world.Module<engine::Input>().SetRawEventListener(
      [this](const engine::Input::RawEvent& e) { Heard(e); });
  // A world without a script player is fine; then only raw input is recorded.
  if (auto* player = world.FindModule<engine::ScriptPlayer>())
    player->SetCommandListener([this](const engine::ScriptCommand& c) { Commanded(c); });
  const engine::LocalDateTime now = engine::Clock::Now();
  // The value set is the value written, so the session and its replay start from the same moment.
  engine::Clock::Set(now);
  out_ << "clock " << now.ToString() << "\n";
}

// Reads the screen size on each call, so points recorded after a resize are converted with the new
// size.
std::string SessionRecorder::Point(engine::Vec2 screen) const {
  const engine::Screen& s = world_->Module<engine::Screen>();
  engine::Vec2 p = engine::ScreenToReference(screen, s.width(), s.height());
  return ExactNumber(p.x) + " " + ExactNumber(p.y);
}

void SessionRecorder::Line(const std::string& command) {
  // Input heard after frame 41 is used by the next one, so it is written as "at 42".
  out_ << "at " << world_->time().frameCount + 1 << " " << command << "\n";
}

void SessionRecorder::Heard(const engine::Input::RawEvent& e) {
  using Kind = engine::Input::RawEvent::Kind;
  // Finger 0 goes unnamed; finger 2 gives lines such as "finger 2 touch X Y".
  const std::string finger = e.finger == 0 ? "" : "finger " + std::to_string(e.finger) + " ";
  const bool down = held_.count(e.finger) > 0;
  switch (e.kind) {
    case Kind::PointerDown:
      // A second down of a finger that is down only moves it, as the input reads it.
      Line(finger + (down ? "drag " : "touch ") + Point(e.position));
      held_.insert(e.finger);
      break;
    case Kind::PointerMove:
      // The mouse hovering over the window moves no finger the game counts.
      if (down) Line(finger + "drag " + Point(e.position));
      break;
    case Kind::PointerUp:
      // A release without a recorded press, such as a finger already down before Attach, is left
      // out.
      if (down) Line(finger + "release " + Point(e.position));
      held_.erase(e.finger);
      break;
    case Kind::PointerCancel:
      Line(finger + "cancel");
      held_.erase(e.finger);
      break;
    case Kind::KeyDown:
      Line("key-down " + std::string(engine::KeyName(e.key)));
      break;
    case Kind::KeyUp:
      Line("key-up " + std::string(engine::KeyName(e.key)));
      break;
  }
}

// Other kinds of command are not recorded here. A tap is kept with its path, not as a point on the
// screen.
void SessionRecorder::Commanded(const engine::ScriptCommand& c) {
  if (c.kind == engine::ScriptCommandKind::Tap) Line("tap " + PathArgument(c.text));
  if (c.kind == engine::ScriptCommandKind::Clock) Line("clock " + c.text);
}

std::optional<std::string> SessionRecorder::Finish(engine::World& world, int exitCode) {
  world_ = &world;
  // Limited to the range of a process exit code: 300 becomes 255 and -1 becomes 0.
  Line("quit " + std::to_string(std::clamp(exitCode, 0, 255)));
  std::string problem;
  auto state = engine::DumpState(world, "", problem);
  // The dump has no line breaks, so it stays inside the comment, and invalid UTF-8 is replaced
  // where it would otherwise throw. If no state can be had, the reason is written in its place and
  // the recording still counts as complete.
  out_ << "# final state: "
       << (state ? state->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : problem)
       << "\n";
  out_.flush();
  // A stream stays failed after an error, so this also catches lines that could not be written
  // earlier.
  if (!out_) return "the recording " + engine::Escape(file_.string()) + " could not be written";
  return std::nullopt;
}

}  // namespace deckrunner
