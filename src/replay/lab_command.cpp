/*
 * Runs the simulate command from arguments to exit code. Arguments, variant files and output
 * folder are checked in that order before any session starts, and the first problem ends the run.
 * Rows go to levels.csv while the sessions play; afterwards the table is rewritten in order, the
 * summary written, and the manifest written a second time with the final state. That manifest
 * comes last of the files, so a state other than "running" means the others have been dealt with.
 */
#include "replay/lab_command.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <tuple>

#include "platform/core/quit_signal.h"
#include "platform/script/quote.h"
#include "replay/lab_folder.h"
#include "replay/lab_options.h"
#include "replay/lab_runner.h"
#include "replay/variant_file.h"

namespace deckrunner {
namespace {

constexpr int kMistake = 2;

// The help hint goes with argument mistakes; a bad variant file or folder is reported without it.
int Mistake(std::ostream& errors, const std::string& problem, bool pointToHelp) {
  errors << "deckrunner: simulate: " << problem << "\n";
  if (pointToHelp) errors << "see deckrunner simulate --help\n";
  errors.flush();
  return kMistake;
}

// Called before the sessions with an empty result and after them with the real one; each call
// replaces the whole file.
void WriteManifest(const std::filesystem::path& file, const LabOptions& o,
                   const LabRunResult& result, const std::string& state) {
  nlohmann::ordered_json manifest;
  manifest["state"] = state;
  nlohmann::ordered_json variants = nlohmann::ordered_json::array();
  // Paths are made absolute so the manifest still names the files when read from another
  // directory.
  for (const auto& v : o.variants)
    variants.push_back({{"name", VariantName(v)}, {"file", std::filesystem::absolute(v).string()}});
  manifest["variants"] = variants;
  manifest["players"] = o.players;
  manifest["levels"] = o.levels;
  manifest["seed"] = o.seed;
  manifest["speed"] = o.speed;
  manifest["levelsDone"] = result.rows.size();
  manifest["wallSeconds"] = result.wallSeconds;
  // A run with no measured time reports 0 instead of dividing by zero.
  manifest["levelsPerSecond"] =
      result.wallSeconds > 0 ? static_cast<double>(result.rows.size()) / result.wallSeconds : 0.0;
  manifest["failures"] = result.failures;
  std::ofstream(file, std::ios::trunc) << manifest.dump(2) << "\n";
}

}  // namespace

int RunLabCommand(std::span<const std::string_view> args, const std::filesystem::path& program,
                  std::ostream& out, std::ostream& errors, bool errorsOnTerminal) {
  LabArguments parsed = ParseLabArguments(args);
  if (parsed.help) {
    out << LabUsage();
    return 0;
  }
  if (parsed.problem) return Mistake(errors, *parsed.problem, true);
  const LabOptions& o = parsed.options;
  for (const auto& variant : o.variants)
    if (auto problem = VariantFileProblem(variant)) return Mistake(errors, *problem, false);
  if (auto problem = PrepareLabFolder(o.out, o.force)) return Mistake(errors, *problem, false);

  std::ofstream csv(o.out / kLabLevels, std::ios::trunc);
  csv << LabCsvHeader() << "\n";
  // Flushing makes an unwritable file show up in the stream state now, before any session is
  // played.
  csv.flush();
  if (!csv)
    return Mistake(errors, "cannot write " + engine::Escape((o.out / kLabLevels).string()), false);

  const std::vector<LabSession> sessions = PlanLabSessions(o, o.out / kLabPlayers);
  // If the process dies midway, the manifest still says "running" with 0 levels done.
  WriteManifest(o.out / kLabManifest, o, LabRunResult{}, "running");
  LabRunResult result = RunLabSessions(sessions, o, program, csv, errors, errorsOnTerminal);

  std::vector<std::string> names;
  for (const auto& v : o.variants) names.push_back(VariantName(v));
  // The rows came as the sessions finished their levels; the table keeps them in variant,
  // player and level order, replaced in one step so a stop now still leaves every row.
  csv.close();
  std::vector<LabRow> sorted = result.rows;
  // Rank is the variant's position on the command line, so the first given comes first even if its
  // name sorts later; an unknown name gets the list's length and goes last.
  auto rank = [&](const std::string& variant) {
    return std::find(names.begin(), names.end(), variant) - names.begin();
  };
  std::stable_sort(sorted.begin(), sorted.end(), [&](const LabRow& a, const LabRow& b) {
    return std::tuple(rank(a.variant), a.player, a.level) <
           std::tuple(rank(b.variant), b.player, b.level);
  });
  std::string table = LabCsvHeader() + "\n";
  for (const LabRow& row : sorted) table += LabCsvLine(row) + "\n";
  const std::filesystem::path sortedFile = o.out / (std::string(kLabLevels) + ".sorted");
  std::ofstream(sortedFile, std::ios::binary | std::ios::trunc) << table;
  std::error_code renamed;
  // The error-code form doesn't throw: if the rename fails, levels.csv keeps its rows in arrival
  // order and the command goes on.
  std::filesystem::rename(sortedFile, o.out / kLabLevels, renamed);
  if (renamed)
    errors << "simulate: the rows stay in the order they came: " << renamed.message() << "\n";
  std::ofstream summary(o.out / kLabSummary, std::ios::trunc);
  WriteLabSummary(summary, result.rows, names);
  // A stop outranks failures, here and in the exit code.
  const std::string state = result.stopped            ? "stopped"
                            : result.failures.empty() ? "complete"
                                                      : "failed";
  WriteManifest(o.out / kLabManifest, o, result, state);

  for (const std::string& failure : result.failures) errors << "simulate: " << failure << "\n";
  out << "simulate: " << result.rows.size() << " levels of " << o.players << " players x "
      << o.variants.size() << " variants in " << result.wallSeconds << " s ("
      << (result.wallSeconds > 0 ? static_cast<double>(result.rows.size()) / result.wallSeconds
                                 : 0.0)
      << " levels/s), " << state << "; " << (o.out / kLabLevels).string() << ", "
      << (o.out / kLabSummary).string() << std::endl;
  if (result.stopped) return engine::QuitSignalGuard::ExitCode(SIGINT);
  return result.failures.empty() ? 0 : 1;
}

}  // namespace deckrunner
