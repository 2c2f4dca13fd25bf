#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "replay/lab_options.h"
#include "replay/lab_table.h"

namespace deckrunner {

// One player of one variant: a headless autoplay session in its own process and data folder.
struct LabSession {
  std::string variant;
  std::filesystem::path variantFile;
  int player = 0;
  std::uint64_t seed = 0;
  std::filesystem::path dataFolder;
};

// Every player of every variant, players interleaved across variants so that a lab stopped early
// holds about as many players of each.
std::vector<LabSession> PlanLabSessions(const LabOptions& options,
                                        const std::filesystem::path& playersFolder);

struct LabRunResult {
  std::vector<LabRow> rows;
  // One line per session that ended with a fault.
  std::vector<std::string> failures;
  bool stopped = false;
  double wallSeconds = 0;
};

// Plays the sessions, `jobs` at a time, each as `program --headless --autoplay LEVELS ...` with
// the variant as its remote variables and its session recorded in its data folder (standard
// error goes to session.log there). Every level row is appended to `csv` as soon as it arrives;
// `progress` shows the levels done, the levels per second and the time left (updated in place
// on a terminal). SIGINT or SIGTERM stops the sessions that run and keeps what they finished.
LabRunResult RunLabSessions(const std::vector<LabSession>& sessions, const LabOptions& options,
                            const std::filesystem::path& program, std::ostream& csv,
                            std::ostream& progress, bool progressOnTerminal);

}  // namespace deckrunner
