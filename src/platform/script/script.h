#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Scripts give screen positions in the interface reference size, origin at the top left.
inline constexpr float kScriptScreenWidth = 1080.0f;
inline constexpr float kScriptScreenHeight = 1920.0f;

enum class ScriptCommandKind {
  Wait,
  WaitReal,
  Frames,
  WaitScene,
  Touch,
  Drag,
  Release,
  Cancel,
  Tap,
  Key,
  KeyDown,
  KeyUp,
  Dump,
  ExpectScene,
  Screenshot,
  Clock,
  Quit,
  Console,
};

// One line of a script, checked and converted.
struct ScriptCommand {
  ScriptCommandKind kind = ScriptCommandKind::Frames;
  int line = 0;
  int finger = 0;
  // Touch and drag target in the reference screen, origin top left.
  Vec2 position;
  // wait, wait-real, drag duration, wait-scene time-out.
  double seconds = 0;
  long frames = 0;
  int exitCode = 0;
  // Object path, key name, dump part, scene name, screenshot file or clock setting.
  std::string text;
  // A release at `position` rather than where the finger is.
  bool hasPosition = false;
  // "at FRAME ...": the command reaches the game in that frame (frames count from 1), and
  // commands of one frame reach it together; 0 when the script's own pace decides.
  long atFrame = 0;
};

struct Script {
  // The file name as messages show it.
  std::string file;
  std::vector<ScriptCommand> commands;
};

// Checks a whole script of UTF-8 text (a leading byte-order mark is skipped) before anything
// runs. On the first fault returns nothing and sets `error` to "FILE:LINE: reason".
std::optional<Script> ParseScript(std::string_view text, const std::string& file,
                                  std::string& error);
// Reads and checks a script file. Only a regular file of at most 16 MiB is read, so that a FIFO,
// a device or a runaway file is refused at once instead of hanging or filling the memory.
std::optional<Script> LoadScriptFile(const std::filesystem::path& file, std::string& error);

std::vector<std::string> ScriptCommandNames();

// A reference-screen point (origin top left) in the pixels of a screen of that size (origin bottom
// left, y up), as touches report them.
Vec2 ReferenceToScreen(Vec2 reference, int width, int height);
// The reference-screen point that ReferenceToScreen turns back into exactly `screen` when there is
// one (a recorded touch replays at the very pixel it came in); kept within the reference screen.
Vec2 ScreenToReference(Vec2 screen, int width, int height);

}  // namespace engine
