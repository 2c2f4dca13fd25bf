/*
 * Turns script text into a list of commands and converts points between the script's reference
 * screen and a real one. ParseScript cuts the text into lines; ParseLine splits each into tokens,
 * takes off the "at" and "finger" prefixes and reads the arguments through a LineParser. The
 * fingers held down and the last frame given carry over from line to line, so lines must be parsed
 * in order. A mistake is thrown as a LineError, which ParseScript catches and reports with file
 * and line, giving up the whole script at the first one.
 */
#include "platform/script/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "platform/core/clock.h"
#include "platform/input/key.h"
#include "platform/script/nearest.h"
#include "platform/script/quote.h"
#include "platform/storage/file_io.h"

namespace engine {
namespace {

// Far more than any hand-written or generated script; a larger file is a mistake.
constexpr std::size_t kLargestScript = 16 * kMebibyte;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// How long wait-scene waits, in real seconds, when the script gives no time-out.
constexpr double kDefaultSceneWait = 30.0;

// One row of the command table: it serves the lookup by name, the usage shown in errors and the
// names offered as suggestions.
struct CommandSpec {
  std::string_view name;
  ScriptCommandKind kind;
  std::string_view usage;
};

// A new command needs a row here and a case in ParseLine's switch, and also one in TakesFrame if
// it may follow "at". Row order decides which of two equally close names is suggested.
constexpr CommandSpec kCommands[] = {
    {"wait", ScriptCommandKind::Wait, "wait SECONDS"},
    {"wait-real", ScriptCommandKind::WaitReal, "wait-real SECONDS"},
    {"frames", ScriptCommandKind::Frames, "frames N"},
    {"wait-scene", ScriptCommandKind::WaitScene, "wait-scene NAME [SECONDS]"},
    {"touch", ScriptCommandKind::Touch, "touch X Y"},
    {"drag", ScriptCommandKind::Drag, "drag X Y [SECONDS]"},
    {"release", ScriptCommandKind::Release, "release [X Y]"},
    {"cancel", ScriptCommandKind::Cancel, "cancel"},
    {"tap", ScriptCommandKind::Tap, "tap PATH"},
    {"key", ScriptCommandKind::Key, "key NAME"},
    {"key-down", ScriptCommandKind::KeyDown, "key-down NAME"},
    {"key-up", ScriptCommandKind::KeyUp, "key-up NAME"},
    {"dump", ScriptCommandKind::Dump, "dump [WHAT]"},
    {"expect-scene", ScriptCommandKind::ExpectScene, "expect-scene NAME"},
    {"screenshot", ScriptCommandKind::Screenshot, "screenshot FILE"},
    {"clock", ScriptCommandKind::Clock,
     "clock YYYY-MM-DD [HH:MM[:SS]] | +N[s|m|h|d] | -N[s|m|h|d] | device"},
    {"quit", ScriptCommandKind::Quit, "quit [CODE]"},
    {"console", ScriptCommandKind::Console, "console ACTION [ARGUMENTS]"},
};

// "finger N" in front of touch, drag, release or cancel picks another finger than 0.
constexpr CommandSpec kFingerPrefix{"finger", ScriptCommandKind::Touch,
                                    "finger N touch|drag|release|cancel ..."};
// "at FRAME" in front of an input command, a dump or a quit: a recorded session replays each
// input in the frame it arrived in.
constexpr CommandSpec kAtPrefix{"at", ScriptCommandKind::Touch, "at FRAME COMMAND ..."};

struct Token {
  std::string text;
  // Offset of the token in its line, at the opening quote for a quoted one. TextToEnd uses it to
  // get back the text as it was typed.
  std::size_t begin = 0;
  bool quoted = false;
};

// Thrown inside the parser only, turned into the "FILE:LINE: reason" message.
struct LineError {
  std::string reason;
};

// Splits a line into words; "double quotes" keep spaces, and # outside quotes ends the line.
std::vector<Token> Tokenize(std::string_view line, std::string_view& body) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  body = line;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    // An unquoted word also stops at #, so "wait 1#note" gives the words wait and 1, and body ends
    // just before the #.
    if (c == '#') {
      body = line.substr(0, i);
      break;
    }
    Token token;
    token.begin = i;
    if (c == '"') {
      // There is no escape for a quote inside quotes: the next one closes the text. A quote in the
      // middle of an unquoted word is an ordinary character.
      std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) throw LineError{"a quoted text has no closing quote"};
      token.text = std::string(line.substr(i + 1, end - i - 1));
      token.quoted = true;
      i = end + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '#') ++end;
      token.text = std::string(line.substr(i, end - i));
      i = end;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

// Reads a command's arguments from left to right, with next_ as the cursor, and throws a LineError
// with the usage on the first mistake. It owns its tokens but refers to the spec and views the
// line, so it must not outlive either; ParseLine uses it within a single call.
class LineParser {
 public:
  LineParser(const CommandSpec& entry, std::vector<Token> tokens, std::size_t first,
             std::string_view body)
      : spec_(entry), tokens_(std::move(tokens)), next_(first), body_(body) {}

  bool HasMore() const { return next_ < tokens_.size(); }
  // Looks at the next word without taking it. The whole word must parse, so "3s" does not count as
  // a number.
  bool NextIsNumber() const {
    if (!HasMore()) return false;
    const std::string& t = tokens_[next_].text;
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
  }

  double Number(std::string_view what, double min, double max) {
    const Token& t = Take(what);
    double value = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "1.5s". It
    // also reads "inf" and "nan"; a NaN would slip through both range comparisons below, hence
    // isfinite.
    if (ec != std::errc() || end != t.text.data() + t.text.size() || !std::isfinite(value))
      Fail(Quote(t.text) + " is not a number");
    if (value < min || value > max) {
      std::ostringstream s;
      s << what << " must be between " << min << " and " << max << ", not " << t.text;
      Fail(s.str());
    }
    return value;
  }

  long Whole(std::string_view what, long min, long max) {
    const Token& t = Take(what);
    long value = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
    // "2.5" stops at the point and fails here. A number too large for long sets ec, so it gets
    // this message and not the range one.
    if (ec != std::errc() || end != t.text.data() + t.text.size())
      Fail(Quote(t.text) + " is not a whole number");
    if (value < min || value > max) {
      std::ostringstream s;
      s << what << " must be between " << min << " and " << max << ", not " << t.text;
      Fail(s.str());
    }
    return value;
  }

  // A word; unquoted, it takes the rest of the line so names may hold spaces.
  std::string TextToEnd(std::string_view what) {
    const Token& t = Take(what);
    // A quoted text takes just its own token; words after it are left for End to refuse.
    if (t.quoted) return t.text;
    next_ = tokens_.size();
    // Cut from the line and not joined from tokens, so inner spacing and later quotes survive: tap
    // Main  Menu # note gives "Main  Menu" with both spaces.
    return Trim(body_.substr(t.begin));
  }

  std::string Word(std::string_view what) { return Take(what).text; }

  // Must come after the arguments are read, so that leftover words are an error and not silently
  // dropped.
  void End() {
    if (HasMore()) Fail("unexpected extra argument " + Quote(tokens_[next_].text));
  }

  [[noreturn]] void Fail(const std::string& reason) const {
    throw LineError{std::string(spec_.name) + ": " + reason +
                    " (usage: " + std::string(spec_.usage) + ")"};
  }

 private:
  // The reference stays valid while the parser lives, since tokens_ does not change after
  // construction.
  const Token& Take(std::string_view what) {
    if (!HasMore()) Fail("missing " + std::string(what));
    return tokens_[next_++];
  }

  const CommandSpec& spec_;
  std::vector<Token> tokens_;
  std::size_t next_;
  std::string_view body_;
};

// Null for an unknown name. The two prefixes are not in kCommands, so they are not found here and
// ParseLine compares them itself.
const CommandSpec* FindSpec(std::string_view name) {
  for (const CommandSpec& entry : kCommands)
    if (entry.name == name) return &entry;
  return nullptr;
}

[[noreturn]] void UnknownCommand(std::string_view name) {
  std::string reason = "unknown command " + Quote(name);
  auto near = NearestNames(name, ScriptCommandNames(), 1);
  if (!near.empty()) reason += " (did you mean " + Quote(near.front()) + "?)";
  throw LineError{reason};
}

// Checks the name while the script is parsed, so a misspelt key is reported with its line before
// the script runs. The name itself is returned, not the Key.
std::string KeyArgument(LineParser& p) {
  std::string name = p.Word("NAME");
  if (KeyFromName(name) != Key::None) return name;
  std::vector<std::string> names;
  // Relies on the Key values running without gaps from None to Count, both of which are left out.
  for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
    names.emplace_back(KeyName(static_cast<Key>(k)));
  auto near = NearestNames(name, names, 1);
  p.Fail("unknown key " + Quote(name) +
         (near.empty() ? std::string() : " (did you mean " + Quote(near.front()) + "?)"));
}

Vec2 ScreenPoint(LineParser& p) {
  // X must be read before Y, as each call takes the next word. Both edges of the reference screen
  // are allowed.
  float x = static_cast<float>(p.Number("X", 0, kScriptScreenWidth));
  float y = static_cast<float>(p.Number("Y", 0, kScriptScreenHeight));
  return {x, y};
}

// Fingers held down while reading the script, to catch a drag or release without a touch.
using HeldFingers = std::set<int>;

// Commands that can be put in a given frame: what a recorded session holds.
bool TakesFrame(ScriptCommandKind kind) {
  switch (kind) {
    case ScriptCommandKind::Touch:
    case ScriptCommandKind::Drag:
    case ScriptCommandKind::Release:
    case ScriptCommandKind::Cancel:
    case ScriptCommandKind::Tap:
    case ScriptCommandKind::KeyDown:
    case ScriptCommandKind::KeyUp:
    case ScriptCommandKind::Clock:
    case ScriptCommandKind::Dump:
    case ScriptCommandKind::Quit:
      return true;
    // Waits, frames, key, expect-scene, screenshot and console end up here. A new kind is refused
    // after "at" until it is listed above.
    default:
      return false;
  }
}

// Gives nullopt for a blank or comment-only line and throws LineError for a bad one. held and
// lastAtFrame are updated as the line is read; a throw may leave them changed, which does no harm
// because ParseScript then stops.
std::optional<ScriptCommand> ParseLine(std::string_view line, HeldFingers& held,
                                       long& lastAtFrame) {
  std::string_view body;
  std::vector<Token> tokens = Tokenize(line, body);
  if (tokens.empty()) return std::nullopt;

  ScriptCommand command;
  std::size_t head = 0;
  if (tokens[0].text == kAtPrefix.name) {
    LineParser prefix(kAtPrefix, tokens, 1, body);
    // Frames start at 1 because the checks below take atFrame > 0 to mean that a frame was given.
    command.atFrame = prefix.Whole("FRAME", 1, std::numeric_limits<long>::max());
    if (tokens.size() < 3) prefix.Fail("missing the command");
    // An equal frame is accepted, so several inputs can arrive in the same frame; going backwards
    // is not.
    if (command.atFrame < lastAtFrame)
      prefix.Fail("frame " + std::to_string(command.atFrame) + " comes before frame " +
                  std::to_string(lastAtFrame) + " of an earlier line");
    lastAtFrame = command.atFrame;
    head = 2;
  }
  // head is the index of the command word or of "finger", and first that of the first argument. In
  // "at 12 finger 1 drag 300 400" head is 2, the command is token 4 and first becomes 5.
  std::size_t first = head + 1;
  const CommandSpec* entry = FindSpec(tokens[head].text);
  if (tokens[head].text == kFingerPrefix.name) {
    LineParser prefix(kFingerPrefix, tokens, head + 1, body);
    command.finger = static_cast<int>(prefix.Whole("N", 0, 9));
    // Guards the access to tokens[head + 2] below. Whole has already run, so a missing N is
    // reported before a missing command.
    if (tokens.size() < head + 3) prefix.Fail("missing the command");
    entry = FindSpec(tokens[head + 2].text);
    if (!entry) UnknownCommand(tokens[head + 2].text);
    if (entry->kind != ScriptCommandKind::Touch && entry->kind != ScriptCommandKind::Drag &&
        entry->kind != ScriptCommandKind::Release && entry->kind != ScriptCommandKind::Cancel)
      prefix.Fail(Quote(entry->name) + " does not take a finger");
    first = head + 3;
  } else if (!entry) {
    UnknownCommand(tokens[head].text);
  }
  // Waits until both prefixes are resolved, as the kind is known only then. The parser made here
  // just supplies the usage of "at" for the message.
  if (command.atFrame > 0 && !TakesFrame(entry->kind))
    LineParser(kAtPrefix, tokens, 1, body)
        .Fail(Quote(entry->name) +
              " cannot be given a frame; only touch, drag, release, cancel, tap, key-down, "
              "key-up, clock, dump and quit can");
  command.kind = entry->kind;
  // The tokens are moved into p and must not be read from here on.
  LineParser p(*entry, std::move(tokens), first, body);
  std::string finger = "finger " + std::to_string(command.finger);

  switch (entry->kind) {
    case ScriptCommandKind::Wait:
    case ScriptCommandKind::WaitReal:
      command.seconds = p.Number("SECONDS", 0, 1e6);
      break;
    case ScriptCommandKind::Frames:
      command.frames = p.Whole("N", 0, 100000000);
      break;
    case ScriptCommandKind::WaitScene: {
      // Takes one word, not the rest of the line, because a time-out may follow. A scene name with
      // spaces therefore needs quotes here, unlike in expect-scene.
      command.text = p.Word("NAME");
      command.seconds = p.HasMore() ? p.Number("SECONDS", 0, 1e6) : kDefaultSceneWait;
      break;
    }
    case ScriptCommandKind::Touch:
      command.position = ScreenPoint(p);
      // insert reports false when the finger was already in the set, meaning a second touch
      // without a release.
      if (!held.insert(command.finger).second)
        p.Fail(finger + " is already down (release it first)");
      break;
    case ScriptCommandKind::Drag:
      command.position = ScreenPoint(p);
      if (p.HasMore()) command.seconds = p.Number("SECONDS", 0, 1e6);
      if (!held.count(command.finger)) p.Fail(finger + " is not down (touch first)");
      // Without "at", a drag may be spread over SECONDS; with it, a time above 0 is refused, while
      // an explicit 0 passes.
      if (command.atFrame > 0 && command.seconds > 0)
        p.Fail("a drag in a given frame is one move; it takes no SECONDS");
      break;
    case ScriptCommandKind::Release:
      // The position is optional. A word that is not a number is left for End to refuse, while a
      // lone X fails in ScreenPoint for want of Y.
      if (p.NextIsNumber()) {
        command.position = ScreenPoint(p);
        command.hasPosition = true;
      }
      if (!held.erase(command.finger)) p.Fail(finger + " is not down (touch first)");
      break;
    case ScriptCommandKind::Cancel:
      // The system may cancel a finger that has just lifted, so it need not be down.
      held.erase(command.finger);
      break;
    case ScriptCommandKind::Tap:
      command.text = p.TextToEnd("PATH");
      break;
    case ScriptCommandKind::Key:
    case ScriptCommandKind::KeyDown:
    case ScriptCommandKind::KeyUp:
      // Keys are not tracked as fingers are, so a key-up without an earlier key-down is accepted.
      command.text = KeyArgument(p);
      break;
    case ScriptCommandKind::Dump:
      if (p.HasMore()) command.text = p.TextToEnd("WHAT");
      break;
    case ScriptCommandKind::ExpectScene:
      command.text = p.TextToEnd("NAME");
      break;
    case ScriptCommandKind::Screenshot:
      command.text = p.TextToEnd("FILE");
      break;
    case ScriptCommandKind::Clock:
      command.text = p.TextToEnd("SETTING");
      // Checked while parsing, so a bad clock setting stops the script from loading instead of
      // failing midway through a run.
      if (auto problem = Clock::CheckCommand(command.text)) p.Fail(*problem);
      break;
    case ScriptCommandKind::Quit:
      if (p.HasMore()) command.exitCode = static_cast<int>(p.Whole("CODE", 0, 255));
      break;
    case ScriptCommandKind::Console:
      // The action's name is not looked up here, so an unknown one still parses.
      command.text = p.TextToEnd("ACTION");
      break;
  }
  p.End();
  return command;
}

}  // namespace

// The prefixes come last, so in a tie a real command is suggested before them.
std::vector<std::string> ScriptCommandNames() {
  std::vector<std::string> names;
  for (const CommandSpec& entry : kCommands) names.emplace_back(entry.name);
  names.emplace_back(kFingerPrefix.name);
  names.emplace_back(kAtPrefix.name);
  return names;
}

std::optional<Script> ParseScript(std::string_view text, const std::string& file,
                                  std::string& error) {
  Script script;
  // Escaped once here, because the name begins the error messages below and could hold control
  // characters.
  script.file = Escape(file);
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  // These are the two UTF-16 byte-order marks. Without this check the first line would fail with a
  // puzzling message about an unknown command.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    error = script.file + ":1: the script is UTF-16 text; save it as UTF-8";
    return std::nullopt;
  }
  HeldFingers held;
  long lastAtFrame = 0;
  int lineNumber = 0;
  std::size_t pos = 0;
  // With <=, an empty text still gives one blank line and the loop ends once pos passes the size.
  // For "a\nb", pos goes 0, 2, 4. A final newline adds a blank line that yields no command.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++lineNumber;
    try {
      if (auto command = ParseLine(line, held, lastAtFrame)) {
        command->line = lineNumber;
        script.commands.push_back(std::move(*command));
      }
    } catch (const LineError& e) {
      error = script.file + ":" + std::to_string(lineNumber) + ": " + e.reason;
      return std::nullopt;
    }
    pos = end + 1;
  }
  return script;
}

// A file that cannot be read gives an error without a line number; errors in its content come from
// ParseScript with one.
std::optional<Script> LoadScriptFile(const std::filesystem::path& file, std::string& error) {
  std::string text;
  std::string problem;
  if (!ReadRegularFile(file, kLargestScript, text, problem)) {
    error = "the script cannot be read: " + Escape(problem);
    return std::nullopt;
  }
  return ParseScript(text, file.string(), error);
}

// The y axis is flipped: reference y 0 lands on the screen's height and kScriptScreenHeight on 0.
// On a screen half as wide as the reference, x 100 becomes 50. ScreenToReference searches with
// this function, so the two stay matched when its arithmetic changes.
Vec2 ReferenceToScreen(Vec2 reference, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  return {reference.x * w / kScriptScreenWidth,
          (kScriptScreenHeight - reference.y) * h / kScriptScreenHeight};
}

namespace {

// The value within a few floats of `guess` that `forward` maps exactly onto `target`, else the
// guess; the division and multiplication each round once, so the inverse is at most a few steps
// away when it exists.
template <class Forward>
float ExactInverse(float guess, float target, float lowest, float highest, Forward forward) {
  // Clamping first keeps the search inside the range; nextafter moves towards lowest or highest
  // and stays there once reached.
  guess = std::clamp(guess, lowest, highest);
  float down = guess;
  float up = guess;
  // Tests the guess and up to 7 floats on each side, the nearest first. The exact comparison is
  // intended: a close value could map back to a slightly different screen position.
  for (int step = 0; step < 8; ++step) {
    if (forward(down) == target) return down;
    if (forward(up) == target) return up;
    down = std::nextafter(down, lowest);
    up = std::nextafter(up, highest);
  }
  return guess;
}

}  // namespace

// Gives a reference point that ReferenceToScreen maps back to the same screen position where one
// is found nearby. Positions outside the screen are clamped to its edge, so the result stays
// within the range ScreenPoint accepts.
Vec2 ScreenToReference(Vec2 screen, int width, int height) {
  // At least 1, so that a screen of no size does not cause a division by zero.
  const float w = static_cast<float>(std::max(1, width));
  const float h = static_cast<float>(std::max(1, height));
  // The axes do not affect each other, so the other coordinate can be 0.
  auto screenX = [&](float x) { return ReferenceToScreen({x, 0}, width, height).x; };
  auto screenY = [&](float y) { return ReferenceToScreen({0, y}, width, height).y; };
  const float x =
      ExactInverse(screen.x * kScriptScreenWidth / w, screen.x, 0.0f, kScriptScreenWidth, screenX);
  const float y = ExactInverse(kScriptScreenHeight - screen.y * kScriptScreenHeight / h, screen.y,
                               0.0f, kScriptScreenHeight, screenY);
  return {x, y};
}

}  // namespace engine
