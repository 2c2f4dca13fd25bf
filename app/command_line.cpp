/*
 * Turns the program's arguments into AppOptions, or into a message and exit code when the run
 * should end at once. One table, kOptions, drives the parsing, the usage text and the name
 * suggestions; each entry carries a setter that checks its value and stores it. ParseCommandLine
 * goes from left to right, finds the entry, works out the value and calls the setter, and the
 * first problem ends the parse through UsageError. Rules that join two options are checked after
 * the loop.
 */
#include "command_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/script/nearest.h"
#include "platform/script/quote.h"
#include "sub_commands.h"

namespace deckrunner {
namespace {

// Slower than this, one game second would last more than a quarter of an hour.
constexpr float kSlowestSpeed = 0.001f;
constexpr float kFastestSpeed = 1000.0f;

// Returns the problem with the value, or nothing when it was taken.
using Setter = std::optional<std::string> (*)(AppOptions&, std::string_view value);

// One option of the table. The parser tells a flag from an option with a value only by whether
// `value` is empty, so a new option that takes a value must have a placeholder here.
struct OptionSpec {
  std::string_view name;
  // Empty for a flag; otherwise the value's placeholder in the usage text.
  std::string_view value;
  std::string_view help;
  Setter set;
  // May be given more than once.
  bool repeatable = false;
};

// Returns the problem, not a yes or no, so a setter can pass it straight on. An empty value gets
// this far when it is written inline, as in "--script=", or given as an empty argument.
std::optional<std::string> NotEmpty(std::string_view value) {
  if (value.empty()) return std::string("needs a value, got an empty text");
  return std::nullopt;
}

// The order here is the order of the usage text. The setters capture nothing, which is what lets
// them convert to the plain function pointer Setter. Each one writes its field only after its
// checks have passed.
const OptionSpec kOptions[] = {
    {"--headless", "", "run without a window: fixed frames, as fast as possible",
     [](AppOptions& o, std::string_view) -> std::optional<std::string> {
       o.headless = true;
       return std::nullopt;
     }},
    {"--script", "FILE", "play the commands of FILE (see README.md)",
     [](AppOptions& o, std::string_view v) {
       if (auto bad = NotEmpty(v)) return bad;
       o.script = std::filesystem::path(v);
       return std::optional<std::string>();
     }},
    {"--seed", "N", "seed of the random generator (a whole number; default: from the clock)",
     [](AppOptions& o, std::string_view v) -> std::optional<std::string> {
       std::uint64_t seed = 0;
       auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
       // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
       // reads 12 but leaves end at the x and is refused. "-1" fails because an unsigned number
       // takes no minus sign, and a number over 64 bits comes back with an error code.
       if (v.empty() || ec != std::errc() || end != v.data() + v.size())
         return "needs a whole number from 0 to 18446744073709551615, got " + engine::Quote(v);
       o.seed = seed;
       return std::nullopt;
     }},
    {"--data-dir", "DIR", "folder of the save file and preferences",
     [](AppOptions& o, std::string_view v) {
       if (auto bad = NotEmpty(v)) return bad;
       o.dataDir = std::filesystem::path(v);
       return std::optional<std::string>();
     }},
    {"--remote-config", "FILE", "JSON file of remote variables",
     [](AppOptions& o, std::string_view v) {
       if (auto bad = NotEmpty(v)) return bad;
       o.remoteConfig = std::filesystem::path(v);
       return std::optional<std::string>();
     }},
    {"--speed", "X", "game clock speed, a number from 0.001 to 1000 (default 1)",
     [](AppOptions& o, std::string_view v) -> std::optional<std::string> {
       // Read as the float the clocks use, so that no value passes here and becomes 0 there.
       float speed = 0;
       auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), speed);
       // from_chars also reads the words "inf" and "nan", which isfinite turns away. Both limits
       // are allowed: "0.001" becomes the same float as kSlowestSpeed, so it is not below it.
       if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(speed) ||
           speed < kSlowestSpeed || speed > kFastestSpeed)
         return "needs a number from 0.001 to 1000, got " + engine::Quote(v);
       o.speed = speed;
       return std::nullopt;
     }},
    {"--frames", "N", "stop after N frames",
     [](AppOptions& o, std::string_view v) -> std::optional<std::string> {
       long frames = 0;
       auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), frames);
       if (v.empty() || ec != std::errc() || end != v.data() + v.size() || frames < 1)
         return "needs a whole number of at least 1, got " + engine::Quote(v);
       o.frames = frames;
       return std::nullopt;
     }},
    {"--screenshot", "FILE", "window only: save a PNG of the last frame (with --frames N)",
     [](AppOptions& o, std::string_view v) {
       if (auto bad = NotEmpty(v)) return bad;
       o.screenshot = std::filesystem::path(v);
       return std::optional<std::string>();
     }},
    {"--autoplay", "N", "play N levels by a player made of code, one JSON line per level",
     [](AppOptions& o, std::string_view v) -> std::optional<std::string> {
       int levels = 0;
       auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), levels);
       if (v.empty() || ec != std::errc() || end != v.data() + v.size() || levels < 1 ||
           levels > 1000000)
         return "needs a whole number of levels from 1 to 1000000, got " + engine::Quote(v);
       o.autoplay = levels;
       return std::nullopt;
     }},
    {"--game-setting", "NAME=VALUE",
     "play with this game setting (a field name) in place of the game's own; repeatable",
     [](AppOptions& o, std::string_view v) -> std::optional<std::string> {
       // Only the first '=' splits: "a=b=c" gives the name "a" and the value "b=c". "a=" is taken
       // with an empty value, while "=b" has no name and is refused. Whether the setting exists is
       // checked later, in RunGame.
       const auto eq = v.find('=');
       if (eq == std::string_view::npos || eq == 0)
         return "needs NAME=VALUE, for example eol_version=2, got " + engine::Quote(v);
       o.gameSettings.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
       return std::nullopt;
     },
     true},
    {"--record", "FILE", "write the session as a script that replays it (with its --seed)",
     [](AppOptions& o, std::string_view v) {
       if (auto bad = NotEmpty(v)) return bad;
       o.record = std::filesystem::path(v);
       return std::optional<std::string>();
     }},
    {"--dev", "", "developer mode: testing tools and the frame-time overlay",
     [](AppOptions& o, std::string_view) -> std::optional<std::string> {
       o.developer = true;
       return std::nullopt;
     }},
};

// Matches the whole name, dashes included; a shortened name finds nothing. The pointer leads into
// the static table and stays valid for the whole run.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

std::vector<std::string> OptionNames() {
  // These two are handled by the parser itself and are not in kOptions, so they are added by hand
  // to be offered as suggestions.
  std::vector<std::string> names = {"--help", "--version"};
  for (const OptionSpec& option : kOptions) names.emplace_back(option.name);
  return names;
}

// Gives a phrase ready to append to a message, or an empty text when no candidate is near, so
// callers need no check of their own.
std::string Suggestion(std::string_view wanted, std::vector<std::string> candidates) {
  auto near = engine::NearestNames(wanted, candidates, 1);
  return near.empty() ? std::string() : " (did you mean " + near.front() + "?)";
}

// The result of a request that ends the program without a mistake. Exit code 0 is also what makes
// Main print the message on standard output.
CommandLine Done(std::string message) {
  CommandLine result;
  result.exitNow = true;
  result.exitCode = 0;
  result.message = std::move(message);
  return result;
}

}  // namespace

CommandLine UsageError(const std::string& problem) {
  // Starts from a fresh result, so the options read before the mistake are dropped.
  CommandLine result;
  result.exitNow = true;
  result.exitCode = kUsageExitCode;
  result.message = std::string(kProgramName) + ": " + problem + "\nsee " +
                   std::string(kProgramName) + " --help\n";
  return result;
}

std::string UsageText() {
  std::ostringstream out;
  out << "usage: " << kProgramName << " [options]\n"
      << "       " << kProgramName << " COMMAND [arguments]\n\n"
      << "Deckrunner, a card-runner game. Without options it opens the game window.\n\n"
      << "options:\n";
  // Pads the left part to 22 characters plus one space, so the help texts line up: "--seed N" has
  // 8 characters and gets 15 spaces. A longer one, such as "--game-setting NAME=VALUE" with 25,
  // gets just the single space and pushes its help text to the right.
  auto line = [&](std::string left, std::string_view help) {
    out << "  " << left;
    for (std::size_t i = left.size(); i < 22; ++i) out << ' ';
    out << ' ' << help << "\n";
  };
  for (const OptionSpec& option : kOptions)
    line(std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value)),
         option.help);
  line("--help", "print this text");
  line("--version", "print the version");
  out << "\ncommands:\n";
  for (const SubCommand& command : SubCommands())
    line(std::string(command.name) + " " + std::string(command.arguments), command.summary);
  out << "\nExit codes: 0 done, 1 a script expectation failed, 2 a bad argument or input file.\n";
  return out.str();
}

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine result;
  // Names of the options already given. The views point into kOptions rather than into the
  // arguments.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Takes effect when the loop reaches it: "--help --bogus" prints the usage text, but "--bogus
    // --help" reports the unknown option first.
    if (arg == "--help" || arg == "-h") return Done(UsageText());
    if (arg == "--version")
      return Done(std::string(kProgramName) + " " + std::string(kVersion) + "\n");
    if (arg.size() < 2 || arg.substr(0, 2) != "--") {
      // Main has already looked for a sub-command under the first argument, so a plain word here
      // is one it did not find. Later plain words are stray arguments, since the value of an
      // option is consumed together with the option.
      if (i == 0) {
        std::vector<std::string> commands;
        for (const SubCommand& c : SubCommands()) commands.emplace_back(c.name);
        return UsageError("unknown command " + engine::Quote(arg) + Suggestion(arg, commands));
      }
      return UsageError("unexpected argument " + engine::Quote(arg));
    }
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Splits at the first '=', so "--game-setting=a=b" gives the name "--game-setting" and the
    // value "a=b".
    if (auto eq = arg.find('='); eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const OptionSpec* option = FindOption(name);
    if (!option)
      return UsageError("unknown option " + engine::Escape(name) + Suggestion(name, OptionNames()));
    // Repeatable options skip the insert altogether. For the others, insert reports false on the
    // second use, so "--seed 1 --seed 2" is refused instead of the last one winning.
    if (!option->repeatable && !seen.insert(option->name).second)
      return UsageError(std::string(option->name) + " is given more than once");
    std::string_view value;
    if (option->value.empty()) {
      // Tests whether an inline value is there, not whether it has text, so "--headless=" is
      // refused as well.
      if (inlineValue) return UsageError(std::string(option->name) + " takes no value");
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].substr(0, 2) != "--") {
      // Moving i on keeps the value from being read as the next argument. A following argument
      // that starts with "--" is never taken: "--script --headless" reports a missing value, and
      // such a file name has to be written as "--script=--name". "--seed -5" does pass "-5" on,
      // and the setter refuses it.
      value = args[++i];
    } else {
      return UsageError(std::string(option->name) + " needs a value: " + std::string(option->name) +
                        " " + std::string(option->value));
    }
    if (auto problem = option->set(result.options, value))
      return UsageError(std::string(option->name) + " " + *problem);
  }
  // Checked after the loop because the two options may come in either order.
  if (result.options.autoplay && result.options.script)
    return UsageError("--autoplay plays instead of a script; give one of --autoplay and --script");
  if (result.options.headless && result.options.screenshot)
    return UsageError("--screenshot needs the window; it cannot be used with --headless");
  return result;
}

}  // namespace deckrunner
