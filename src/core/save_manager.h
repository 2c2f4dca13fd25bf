#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace deckrunner {

class SaveFailureNotice;

// Owns the save records in memory and the save file "cardSave.save" in the data folder. It loads
// the file on its first frame and tells the game through hasLoaded that the records may be used;
// code that changes them calls Save(), which copies the statistics from the game state and writes
// the whole file. It survives scene loads; the first one created stays.
class SaveManager : public engine::Component {
 public:
  static engine::Ref<SaveManager> instance;
  static constexpr const char* kSaveName = "cardSave";

  // How the last Load() went.
  enum class LoadOutcome {
    NotLoaded,
    // The file was read.
    Loaded,
    // No file: a new player.
    FirstLaunch,
    // The file was missing or unreadable and its backup was read.
    RestoredBackup,
    // The file and its backup could not be read; they were kept aside and the player starts
    // again.
    UnreadableStartedAgain,
  };

  // Becomes true at the end of the first load and stays true.
  bool hasLoaded = false;
  // Look it up here every time: a load replaces it.
  SaveData activeSave;
  std::string dataPath;
  // True when the player started without usable progress on this run (first launch, or nothing
  // readable); the card catalogue creates the card records then.
  bool isFirstLaunch = false;
  LoadOutcome loadOutcome = LoadOutcome::NotLoaded;

  // Unless saving is switched off: copies the statistics into the records and writes the file.
  // A failed write leaves the last good file on disk, is logged, reported to SaveStatus and shown
  // to the player for a few seconds; the next write that goes through clears it. True when the
  // file now holds the records (not while saving is off, held or failing).
  bool Save();
  // While a hold is in place, Save() only notes that a write is due; the last release then writes
  // once. A change made of several steps that each save reaches the file whole, so a run stopped
  // in between leaves the file from before the change, never a part of it.
  void HoldSaves();
  void ReleaseSaves();
  // Reads the file into activeSave and copies the statistics into the game state; without a
  // readable file (or backup) it starts a new player.
  void Load();
  // Removes the file and its backup; the records in memory stay.
  void DeleteSaveData();
  std::filesystem::path SaveFilePath() const;

  void Awake() override;
  void Start() override;

 private:
  void Accept(SaveData data);
  void StartNewPlayer();
  // Moves an unreadable file aside and says what happened, for the log.
  std::string KeepUnreadable(const std::filesystem::path& path, const std::string& reason);

  void SaveFailed(const std::string& problem);
  static void ReportDamaged(const std::filesystem::path& path,
                            const std::vector<std::string>& damaged);

  bool _writeBlocked = false;
  int _saveHolds = 0;
  bool _saveDue = false;
  engine::Ref<SaveFailureNotice> _notice;
};

// Day of the year in local time, 1 to 366.
int TodayDayOfYear();

}  // namespace deckrunner
