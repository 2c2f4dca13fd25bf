/*
 * Decides whether a folder may take a new report, then clears and tests it. The checks come before
 * any removal, so a folder they refuse keeps its content. On success the folder holds a lab.json
 * of "{}", which the caller overwrites.
 */
#include "replay/lab_folder.h"

#include <fstream>

#include "platform/script/quote.h"

namespace deckrunner {
namespace fs = std::filesystem;

namespace {

bool IsLabFile(const fs::path& name) {
  for (const char* own : {kLabManifest, kLabLevels, kLabSummary, kLabPlayers, kLabReport})
    if (name == own) return true;
  return false;
}

}  // namespace

std::optional<std::string> PrepareLabFolder(const fs::path& folder, bool force) {
  const std::string named = engine::Escape(folder.string());
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status) && !fs::is_directory(status))
    return "the output folder " + named + " is a file, not a folder";
  if (fs::exists(status) && !fs::is_empty(folder, ec)) {
    // A lab.json marks the folder as a report, so without one even --force doesn't clear it.
    if (!fs::exists(folder / kLabManifest))
      return "the output folder " + named +
             " is not empty and holds no lab report; choose a new or empty folder";
    if (!force)
      return "the output folder " + named +
             " holds an earlier lab report; give --force to replace it, or choose another folder";
    // The whole listing is checked before the first removal; one stray notes.txt leaves the report
    // untouched.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
      if (!IsLabFile(entry.path().filename()))
        return "the output folder " + named + " holds " +
               engine::Quote(entry.path().filename().string()) +
               ", which is not part of a lab report; --force replaces only a report's own files";
    // remove_all doesn't count a missing entry as an error, so a partial report can be cleared;
    // the players folder goes with its contents.
    for (const char* own : {kLabManifest, kLabLevels, kLabSummary, kLabPlayers, kLabReport}) {
      fs::remove_all(folder / own, ec);
      if (ec)
        return "cannot remove the earlier " + std::string(own) + " in " + named + ": " +
               ec.message();
    }
  }
  fs::create_directories(folder, ec);
  if (ec) return "cannot create the output folder " + named + ": " + ec.message();
  // Written first, so a folder that cannot take the report is refused before anything plays.
  std::ofstream probe(folder / kLabManifest, std::ios::trunc);
  probe << "{}\n";
  probe.flush();
  if (!probe) return "cannot write in the output folder " + named;
  return std::nullopt;
}

}  // namespace deckrunner
