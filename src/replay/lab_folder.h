#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace deckrunner {

// The files a lab report is made of, in its output folder.
inline constexpr const char* kLabManifest = "lab.json";
inline constexpr const char* kLabLevels = "levels.csv";
inline constexpr const char* kLabSummary = "summary.csv";
inline constexpr const char* kLabPlayers = "players";
inline constexpr const char* kLabReport = "report";

// Makes `folder` ready for a new report: created when missing; an empty folder is used as it is.
// A folder with an earlier report is refused unless `force`, which removes only the report's own
// files; a folder holding anything else is always refused. Returns the problem on one line.
std::optional<std::string> PrepareLabFolder(const std::filesystem::path& folder, bool force);

}  // namespace deckrunner
