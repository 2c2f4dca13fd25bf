/*
 * Moves the save records between the disk, memory and the game state. Awake settles on one
 * instance and fixes the folder, Start loads, and later calls to Save gather the statistics from
 * GameManager and write the whole file. Load falls back from the file to its backup and then to a
 * new player. A write can be stopped by the game's saveDisabled, by a hold, or by _writeBlocked,
 * which Load sets when an unreadable file could not be moved aside.
 */
#include "core/save_manager.h"

#include <ctime>
#include <system_error>

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/player_stats.h"
#include "core/save_failure_notice.h"
#include "core/save_file.h"
#include "core/save_status.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_io.h"

namespace deckrunner {

engine::Ref<SaveManager> SaveManager::instance;

void SaveManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  // A later copy leaves before it touches instance or dataPath, so the first manager and its
  // records stay in charge.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = *this;
  dataPath = engine::DataFolder::Get().string();
}

void SaveManager::Start() {
  // A rejected duplicate has an empty dataPath, which Load would take for a first launch, running
  // the new player hooks a second time.
  if (instance.get() == this) Load();
}

std::filesystem::path SaveManager::SaveFilePath() const {
  // The name is fixed rather than taken from the records, so a file cannot send the game's writes
  // elsewhere.
  return std::filesystem::path(dataPath) / (std::string(kSaveName) + ".save");
}

bool SaveManager::Save() {
  GameManager* game = GameManager::instance.get();
  if (game && game->saveDisabled) return false;
  // This comes after the saveDisabled check, so a save refused there is not marked as due and the
  // release does not write it later.
  if (_saveHolds > 0) {
    _saveDue = true;
    return false;
  }
  // Writing before the first load would replace the player's file with the initial records.
  if (!hasLoaded) Load();
  if (dataPath.empty()) {
    engine::Log::Error("not saving: the game has no data folder");
    return false;
  }
  // Load a few lines above may have set this flag just now, so it has to be tested after loading.
  if (_writeBlocked) {
    SaveFailed("not saving: " + SaveFilePath().string() +
               " could not be read or moved aside, and writing would destroy it");
    return false;
  }
  // Without a GameManager the records are written as they stand in memory.
  if (game) SavePlayerStats(*game, activeSave);
  std::string error;
  if (!WriteSaveFile(SaveFilePath(), activeSave, &error)) {
    SaveFailed("could not write the save file " + SaveFilePath().string() + ": " + error);
    return false;
  }
  world().Module<SaveStatus>().ReportSuccess();
  if (SaveFailureNotice* notice = _notice.get()) notice->Hide();
  return true;
}

void SaveManager::HoldSaves() {
  ++_saveHolds;
}

// Holds nest. With two in place and a Save() in between, the first release takes the count from 2
// to 1 and stops; the second reaches 0, clears _saveDue and writes once. A release without a hold
// leaves the count at 0.
void SaveManager::ReleaseSaves() {
  if (_saveHolds == 0 || --_saveHolds > 0 || !_saveDue) return;
  _saveDue = false;
  Save();
}

// The status is reported before the quit check, so ExitCodeAfterSaving also learns of a save that
// fails while the game is closing.
void SaveManager::SaveFailed(const std::string& problem) {
  engine::Log::Error(problem);
  world().Module<SaveStatus>().ReportFailure(problem);
  // Nobody sees a notice once the program is ending, and the world may be going away.
  if (world().quitRequested()) return;
  if (!_notice) _notice = SaveFailureNotice::Spawn(world(), transform());
  _notice->Show();
}

void SaveManager::Load() {
  if (dataPath.empty()) {
    engine::Log::Warning("the game has no data folder: starting as a new player");
    loadOutcome = LoadOutcome::FirstLaunch;
    StartNewPlayer();
    return;
  }
  const std::filesystem::path path = SaveFilePath();
  SaveFileRead read = ReadSaveFile(path);
  if (read.status == SaveFileStatus::Loaded) {
    loadOutcome = LoadOutcome::Loaded;
    ReportDamaged(path, read.damaged);
    Accept(std::move(read.data));
    return;
  }

  std::string story = read.status == SaveFileStatus::Unreadable
                          ? KeepUnreadable(path, read.error)
                          : "the save file " + path.string() + " is missing";
  // The backup is tried for a missing file as well as for an unreadable one. If the main file
  // could not be moved aside, the backup's progress is loaded but _writeBlocked still stops every
  // save.
  const std::filesystem::path backup = engine::BackupPath(path);
  SaveFileRead fromBackup = ReadSaveFile(backup);
  if (fromBackup.status == SaveFileStatus::Loaded) {
    engine::Log::Warning(story + "; loaded its backup " + backup.string());
    loadOutcome = LoadOutcome::RestoredBackup;
    ReportDamaged(backup, fromBackup.damaged);
    Accept(std::move(fromBackup.data));
    return;
  }
  if (fromBackup.status == SaveFileStatus::Unreadable)
    story += "; " + KeepUnreadable(backup, fromBackup.error);
  // Both files must be absent to count as a first launch. A missing file with an unreadable backup
  // ends as UnreadableStartedAgain.
  if (read.status == SaveFileStatus::Missing && fromBackup.status == SaveFileStatus::Missing) {
    loadOutcome = LoadOutcome::FirstLaunch;
  } else {
    engine::Log::Warning(story + "; starting as a new player");
    loadOutcome = LoadOutcome::UnreadableStartedAgain;
  }
  StartNewPlayer();
}

// An empty path from KeepAside means the move failed; _writeBlocked is then set, and nothing in
// this class clears it again. The backup is treated the same way, because a write puts the
// previous file in its place.
std::string SaveManager::KeepUnreadable(const std::filesystem::path& path,
                                        const std::string& reason) {
  std::string story = path.string() + " cannot be read (" + reason + ")";
  std::string error;
  std::filesystem::path aside = engine::KeepAside(path, "unreadable", &error);
  if (!aside.empty()) return story + "; kept it as " + aside.string();
  // The file stays where it is, so no save of this run may replace it.
  _writeBlocked = true;
  return story + "; could not move it aside (" + error + "), so nothing will be saved in this run";
}

void SaveManager::ReportDamaged(const std::filesystem::path& path,
                                const std::vector<std::string>& damaged) {
  for (const std::string& field : damaged)
    engine::Log::Warning("the save file " + path.string() + " has a damaged field: " + field);
}

// hasLoaded is set last, once the records and the game state are both filled.
void SaveManager::Accept(SaveData data) {
  activeSave = std::move(data);
  if (GameManager* game = GameManager::instance.get()) LoadPlayerStats(activeSave, *game);
  hasLoaded = true;
}

void SaveManager::StartNewPlayer() {
  // The game state keeps its own initial values; the next save writes them.
  if (GameManager* game = GameManager::instance.get()) game->linear_progression = true;
  activeSave.savedMissions.day = TodayDayOfYear();
  isFirstLaunch = true;
  hasLoaded = true;
  // The hooks run after hasLoaded is set. Save() loads whenever hasLoaded is false, so a hook that
  // saves would otherwise start the load again from inside itself.
  const GameHooks& hooks = Hooks();
  if (hooks.firstTimeLaunch) hooks.firstTimeLaunch();
  if (hooks.createNewSaveForCards) hooks.createNewSaveForCards();
}

void SaveManager::DeleteSaveData() {
  const std::filesystem::path path = SaveFilePath();
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // Removing a file that does not exist is no error for std::filesystem::remove, so deleting
  // without a save logs nothing.
  if (ec)
    engine::Log::Warning("could not delete the save file " + path.string() + ": " + ec.message());
  // Without this the next launch would bring the deleted progress back from the backup.
  std::filesystem::remove(engine::BackupPath(path), ec);
}

int TodayDayOfYear() { return engine::Clock::Now().DayOfYear(); }

}  // namespace deckrunner
