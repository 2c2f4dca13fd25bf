#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/script/script.h"

namespace engine {
class World;
}

namespace deckrunner {

// How the recorded session was started: what a replay must be given to play the same game.
struct RecordingStart {
  std::uint64_t seed = 0;
  float speed = 1.0f;
  bool headless = true;
  std::optional<std::filesystem::path> remoteConfig;
  // The data folder held nothing yet (a first launch).
  bool freshDataFolder = true;
  std::string version;
};

// Writes a session as a script that replays it: every input with the frame it reached the game
// in ("at FRAME touch X Y", "at FRAME tap PATH", ...), then the frame and code it ended with and
// the whole state at the end as a comment. Lines are written as they come, so a session that is
// killed keeps the inputs it had.
class SessionRecorder {
 public:
  // Opens the file; nothing and the reason when it cannot be written.
  static std::unique_ptr<SessionRecorder> Open(const std::filesystem::path& file,
                                               const RecordingStart& start, std::string& problem);

  // Listens to the world's input and its script player's taps and clock changes from now on,
  // with the clock held at the present date and time and run on by the frames, as a replay sets
  // it: a session played across midnight replays across the same midnight.
  void Attach(engine::World& world);
  // Writes the end of the session: the quit in the frame that did not run and the final state.
  // Returns the problem when the file could not be completed.
  std::optional<std::string> Finish(engine::World& world, int exitCode);

 private:
  SessionRecorder(std::filesystem::path file, std::ofstream out);

  void Heard(const engine::Input::RawEvent& event);
  void Commanded(const engine::ScriptCommand& command);
  void Line(const std::string& command);
  std::string Point(engine::Vec2 screen) const;

  std::filesystem::path file_;
  std::ofstream out_;
  engine::World* world_ = nullptr;
  // Fingers down as a replay's script checker counts them.
  std::set<int> held_;
};

// The shortest text of `value` that a script reads back as exactly that float.
std::string ExactNumber(float value);

}  // namespace deckrunner
