/*
 * Turns the simulate arguments into LabOptions or one problem text. ParseLabArguments walks them
 * from left to right, splits off a value written after "=" or takes the next argument, and passes
 * name and value to Take, which checks and stores it. The first problem ends the walk, so options
 * stored earlier stay in the result beside it. What depends on the whole line, such as missing
 * options and clashing variant names, is checked after the loop.
 */
#include "replay/lab_options.h"

#include <charconv>
#include <cmath>
#include <set>

#include "platform/script/nearest.h"
#include "platform/script/quote.h"
#include "replay/variant_file.h"

namespace deckrunner {
namespace {

constexpr std::string_view kOptionNames[] = {"--variant", "--players", "--levels",
                                             "--out",     "--force",   "--jobs",
                                             "--seed",    "--speed",   "--help"};

std::optional<long long> WholeNumber(std::string_view v) {
  long long n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The number must use up the whole text: "12x" stops early and is refused, as is a value too
  // large for the type.
  if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return n;
}

// "--players needs a whole number from 1 to 100000, got "0"".
std::optional<std::string> Count(std::string_view name, std::string_view v, long long most,
                                 int& into) {
  auto n = WholeNumber(v);
  if (!n || *n < 1 || *n > most)
    return std::string(name) + " needs a whole number from 1 to " + std::to_string(most) +
           ", got " + engine::Quote(v);
  // The range check above keeps the value within 1 to most, so most itself must fit in an int.
  into = static_cast<int>(*n);
  return std::nullopt;
}

std::optional<std::string> Take(LabOptions& o, std::string_view name, std::string_view v) {
  if (name == "--variant") {
    if (v.empty()) return std::string("--variant needs a file, got an empty text");
    o.variants.emplace_back(v);
    return std::nullopt;
  }
  if (name == "--players") return Count(name, v, kMostLabPlayers, o.players);
  if (name == "--levels") return Count(name, v, kMostLabLevels, o.levels);
  if (name == "--jobs") return Count(name, v, kMostLabJobs, o.jobs);
  if (name == "--out") {
    if (v.empty()) return std::string("--out needs a folder, got an empty text");
    o.out = std::filesystem::path(v);
    return std::nullopt;
  }
  if (name == "--seed") {
    // Read apart from WholeNumber because seeds reach 2^64 - 1, beyond long long; from_chars takes
    // no minus sign for an unsigned type, so "-1" is refused.
    std::uint64_t seed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size())
      return "--seed needs a whole number from 0 to 18446744073709551615, got " + engine::Quote(v);
    o.seed = seed;
    return std::nullopt;
  }
  // --speed: read as the float the game's clocks use, in the game's own range.
  float speed = 0;
  // from_chars accepts "inf" and "nan"; the finite test is needed because nan compares false with
  // both bounds.
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), speed);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(speed) ||
      speed < 0.001f || speed > 1000.0f)
    return "--speed needs a number from 0.001 to 1000, got " + engine::Quote(v);
  o.speed = speed;
  return std::nullopt;
}

}  // namespace

LabArguments ParseLabArguments(std::span<const std::string_view> args) {
  LabArguments result;
  LabOptions& o = result.options;
  std::set<std::string_view> seen;
  auto fail = [&](std::string problem) {
    result.problem = std::move(problem);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Help wins over what follows it but not over an earlier mistake: "--players 0 --help" reports
    // the 0.
    if (arg == "--help" || arg == "-h") {
      result.help = true;
      return result;
    }
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Splitting at the first "=" keeps later ones in the value: "--out=a=b" gives "a=b".
    if (auto eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    bool known = false;
    for (std::string_view option : kOptionNames) known = known || option == name;
    if (!known) {
      std::vector<std::string> names(std::begin(kOptionNames), std::end(kOptionNames));
      auto near = engine::NearestNames(name, names, 1);
      return fail((arg.starts_with("--") ? "unknown option " : "unexpected argument ") +
                  engine::Quote(arg) +
                  (near.empty() ? std::string() : " (did you mean " + near.front() + "?)"));
    }
    // The name alone is compared, so "--jobs=2 --jobs 3" counts as a repeat.
    if (name != "--variant" && !seen.insert(name).second)
      return fail(std::string(name) + " is given more than once");
    if (name == "--force") {
      if (inlineValue) return fail("--force takes no value");
      o.force = true;
      continue;
    }
    std::string_view value;
    // A following argument with two dashes is taken as the next option, so "--out --force" lacks a
    // value; a value like that needs the "=" form. A single dash passes, so "--seed -1" gets the
    // seed's own message.
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      value = args[++i];
    } else {
      return fail(std::string(name) + " needs a value");
    }
    if (auto problem = Take(o, name, value)) return fail(*problem);
  }
  if (o.variants.empty()) return fail("give at least one --variant FILE of remote variables");
  if (o.out.empty()) return fail("give the output folder: --out DIR");
  // Rows and the summary are told apart by variant name, so a/base.json and b/base.json can't be
  // used together.
  std::set<std::string> names;
  for (const auto& file : o.variants)
    if (!names.insert(VariantName(file)).second)
      return fail("two variants are named " + engine::Quote(VariantName(file)) +
                  " (a variant goes by its file name); rename one");
  return result;
}

// The defaults and limits are plain text here, so a change to them in the code must be repeated by
// hand.
std::string LabUsage() {
  return "usage: deckrunner simulate --variant FILE [--variant FILE...] --out DIR [options]\n\n"
         "Plays headless autoplay sessions of the game for every variant of remote variables and\n"
         "writes one CSV row per player and level (levels.csv) and the quartiles per variant and\n"
         "level (summary.csv) to DIR. Ctrl-C stops it and keeps what is done.\n\n"
         "options:\n"
         "  --variant FILE   a JSON file of remote variables; repeat for more variants, each\n"
         "                   named by its file name ({} plays the game's defaults)\n"
         "  --players N      players per variant, each with its own seed and data folder "
         "(default 10)\n"
         "  --levels N       levels each player plays (default 10)\n"
         "  --out DIR        the output folder: new or empty\n"
         "  --force          replace an earlier lab report in DIR\n"
         "  --jobs N         sessions at once (default: one per core)\n"
         "  --seed N         seed of the first player; player N has seed + N - 1 (default 1)\n"
         "  --speed X        game speed of the sessions, 0.001 to 1000 (default 20)\n\n"
         "Exit codes: 0 done, 1 a session failed, 2 a bad argument or file, 130 stopped.\n";
}

}  // namespace deckrunner
