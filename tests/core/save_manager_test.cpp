/*
 * Runs the save manager against real files and checks what ends up in memory, on disk and in the
 * log. A typical test prepares the save file or its backup, starts the game so that the first
 * frame loads them, changes the game and saves again. The cases cover a first launch, normal
 * loading, deletion, backups, unreadable files, failing writes and a missing data folder. Order
 * matters: hooks, files and folder settings must be in place before the game starts, because
 * loading happens then.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "core/save_failure_notice.h"
#include "core/save_status.h"
#include "core/save_xml.h"
#include "core_fixture.h"
#include "platform/storage/file_io.h"
#include "save_fixture.h"

namespace deckrunner {
namespace {

class SaveManagerTest : public testing::CoreTest {
 protected:
  void Write(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk when the game reads it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
  }
  // The result is dereferenced without a check, so the path must name a file that can be read.
  std::string Contents(const std::filesystem::path& path) { return *engine::ReadFile(path); }
  int AsideCount(const std::string& prefix) {
    int count = 0;
    // rfind with position 0 is a starts-with test. The suffix must follow the prefix directly, so
    // counting for cardSave.save leaves out names that begin with cardSave.save.bak.
    for (const std::string& name : FilesInFolder())
      if (name.rfind(prefix + ".unreadable-", 0) == 0) ++count;
    return count;
  }
};

TEST_F(SaveManagerTest, FirstLaunchStartsANewPlayerAndLetsTheCatalogueSave) {
  int launches = 0;
  Hooks().firstTimeLaunch = [&launches] { ++launches; };
  // Saves and loads from inside the hook, while the first launch is still being handled. The three
  // resized records are what the checks below look for on disk and in memory.
  Hooks().createNewSaveForCards = [] {
    SaveManager& save = *SaveManager::instance;
    save.activeSave.savedCards.savedLinearCards.resize(3);
    save.Save();
    save.Load();
  };
  GameManager& game = StartGame();
  SaveManager& save = *SaveManager::instance;
  EXPECT_TRUE(save.hasLoaded);
  EXPECT_TRUE(save.isFirstLaunch);
  EXPECT_EQ(save.loadOutcome, SaveManager::LoadOutcome::Loaded) << "the catalogue saved and loaded";
  EXPECT_EQ(launches, 1);
  EXPECT_TRUE(game.linear_progression);
  ASSERT_TRUE(SaveExists());
  SaveData onDisk = SavedOnDisk();
  EXPECT_TRUE(onDisk.playerSaveData.linear_progression);
  EXPECT_EQ(onDisk.savedMissions.day, TodayDayOfYear());
  EXPECT_EQ(onDisk.savedCards.savedLinearCards.size(), 3u);
  EXPECT_EQ(save.activeSave.savedCards.savedLinearCards.size(), 3u);
  EXPECT_TRUE(log().empty()) << log();
}

TEST_F(SaveManagerTest, LoadingCopiesTheStatisticsIntoTheGame) {
  ASSERT_TRUE(WriteSaveFile(SavePath(), testing::SampleSave(), nullptr));
  std::vector<int> gems;
  GameManager& game = AddGameManager();
  // Subscribed before the save manager exists, so the change made by loading is caught. The list
  // must end up as exactly one 40, which rules out a second notification.
  game.GemsChanged.Add([&gems](int value) { gems.push_back(value); });
  AddSaveManager();
  EXPECT_FALSE(SaveManager::instance->hasLoaded) << "the file is read on the first frame";
  Step();
  SaveManager& save = *SaveManager::instance;
  EXPECT_TRUE(save.hasLoaded);
  EXPECT_FALSE(save.isFirstLaunch);
  EXPECT_EQ(testing::Dump(save.activeSave), testing::Dump(testing::SampleSave()));
  EXPECT_EQ(game.levelNo, 12);
  EXPECT_EQ(game.Currency(), 1234.5f);
  EXPECT_EQ(gems, std::vector{40});
  EXPECT_TRUE(game.linear_progression);
}

TEST_F(SaveManagerTest, SavingSwitchedOffLeavesTheFileAsItIs) {
  ASSERT_TRUE(WriteSaveFile(SavePath(), testing::SampleSave(), nullptr));
  GameManager& game = StartGame([](GameManager& g) { g.saveDisabled = true; });
  const std::string before = Contents(SavePath());
  game.levelNo = 40;
  // Winning is tried as well as the direct call, because it also leads to a save.
  game.SetHasWon(true);
  SaveManager::instance->Save();
  EXPECT_EQ(Contents(SavePath()), before);
  // Still 40 in memory: neither call read the file's level 12 back into the game.
  EXPECT_EQ(game.levelNo, 40);
}

TEST_F(SaveManagerTest, DeletingTheSaveKeepsTheRecordsAndTheNextSaveWritesThem) {
  ASSERT_TRUE(WriteSaveFile(SavePath(), testing::SampleSave(), nullptr));
  GameManager& game = StartGame();
  SaveManager& save = *SaveManager::instance;
  // The sample file was written directly and has no backup yet. This save replaces it and so
  // creates the backup whose deletion is checked.
  save.Save();
  ASSERT_TRUE(std::filesystem::exists(engine::BackupPath(SavePath())));
  save.DeleteSaveData();
  EXPECT_FALSE(SaveExists());
  EXPECT_FALSE(std::filesystem::exists(engine::BackupPath(SavePath())))
      << "a deleted save must not come back from its backup";
  EXPECT_EQ(save.activeSave.savedCards.savedLinearCards.size(), 2u);
  game.levelNo = 13;
  save.Save();
  SaveData onDisk = SavedOnDisk();
  EXPECT_EQ(onDisk.playerSaveData.levelNo, 13);
  EXPECT_EQ(onDisk.savedCards.savedLinearCards.size(), 2u);
}

TEST_F(SaveManagerTest, ASaveBeforeTheFirstLoadDoesNotReplaceThePlayersFile) {
  ASSERT_TRUE(WriteSaveFile(SavePath(), testing::SampleSave(), nullptr));
  AddGameManager();
  SaveManager& save = AddSaveManager();
  // No frame has run yet, so nothing has been read. The save has to load first; otherwise a new
  // player's level 1 would replace the 12 in the file.
  save.Save();
  EXPECT_TRUE(save.hasLoaded);
  EXPECT_EQ(SavedOnDisk().playerSaveData.levelNo, 12);
  EXPECT_EQ(GameManager::instance->levelNo, 12);
}

TEST_F(SaveManagerTest, EverySaveKeepsThePreviousFileAsBackup) {
  GameManager& game = StartGame();
  SaveManager& save = *SaveManager::instance;
  game.levelNo = 2;
  save.Save();
  // The first save writes level 2. The second moves that file to the backup and writes 3, so the
  // two files must differ by one save.
  game.levelNo = 3;
  save.Save();
  SaveFileRead backup = ReadSaveFile(engine::BackupPath(SavePath()));
  ASSERT_EQ(backup.status, SaveFileStatus::Loaded);
  EXPECT_EQ(backup.data.playerSaveData.levelNo, 2);
  EXPECT_EQ(SavedOnDisk().playerSaveData.levelNo, 3);
}

TEST_F(SaveManagerTest, AnUnreadableFileIsKeptAsideAndTheBackupTried) {
  // Cut off in the middle of an element, so it cannot be parsed as XML.
  const std::string garbage = "<SaveData><playerSaveData><levelNo>1";
  SaveData backupRecords = testing::SampleSave();
  // Level 11 marks the backup. The sample's own level is 12 and a new player's is 1, so the level
  // after loading tells where the records came from.
  backupRecords.playerSaveData.levelNo = 11;
  const std::string backupText = WriteSaveXml(backupRecords);
  using Outcome = SaveManager::LoadOutcome;
  struct Case {
    const char* what;
    const std::string* main;    // nullptr: no file
    const std::string* backup;  // nullptr: no file
    Outcome outcome;
    int levelNo;
    int mainAside, backupAside;
    const char* logged;
  };
  // The columns after the outcome are the expected level and the number of files set aside for the
  // main save and for the backup. A missing file leaves nothing to set aside, so its count is 0.
  const Case cases[] = {
      {"main unreadable, backup good", &garbage, &backupText, Outcome::RestoredBackup, 11, 1, 0,
       "loaded its backup"},
      {"main missing, backup good", nullptr, &backupText, Outcome::RestoredBackup, 11, 0, 0,
       "is missing; loaded its backup"},
      {"main unreadable, no backup", &garbage, nullptr, Outcome::UnreadableStartedAgain, 1, 1, 0,
       "starting as a new player"},
      {"both unreadable", &garbage, &garbage, Outcome::UnreadableStartedAgain, 1, 1, 1,
       "starting as a new player"},
  };
  for (const Case& c : cases) {
    Fresh();
    int catalogueSetUps = 0;
    Hooks().createNewSaveForCards = [&catalogueSetUps] { ++catalogueSetUps; };
    if (c.main) Write(SavePath(), *c.main);
    if (c.backup) Write(engine::BackupPath(SavePath()), *c.backup);
    GameManager& game = StartGame();
    SaveManager& save = *SaveManager::instance;
    EXPECT_TRUE(save.hasLoaded) << c.what;
    EXPECT_EQ(save.loadOutcome, c.outcome) << c.what;
    EXPECT_EQ(game.levelNo, c.levelNo) << c.what;
    // Starting again counts as a first launch and sets up the catalogue once; restoring a backup
    // does neither.
    EXPECT_EQ(save.isFirstLaunch, c.outcome != Outcome::RestoredBackup) << c.what;
    EXPECT_EQ(catalogueSetUps, c.outcome != Outcome::RestoredBackup ? 1 : 0) << c.what;
    EXPECT_EQ(AsideCount("cardSave.save"), c.mainAside) << c.what;
    EXPECT_EQ(AsideCount("cardSave.save.bak"), c.backupAside) << c.what;
    EXPECT_NE(log().find(c.logged), std::string::npos) << c.what << ": " << log();
    // The unreadable text is never lost, and the game can save again.
    for (const std::string& name : FilesInFolder()) {
      if (name.find(".unreadable-") != std::string::npos) {
        EXPECT_EQ(Contents(folder() / name), garbage) << c.what;
      }
    }
    save.Save();
    EXPECT_EQ(SavedOnDisk().playerSaveData.levelNo, c.levelNo) << c.what;
  }
}

TEST_F(SaveManagerTest, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
  // A folder in place of the file: it cannot be read, and in a read-only place it cannot move.
  std::filesystem::create_directories(SavePath() / "inner");
  // Without write permission on the folder, its entries can be neither renamed nor created.
  std::filesystem::permissions(
      folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Some accounts, such as root, can write regardless of the permission bits, and the move would
  // then succeed. The permissions are put back before skipping so that the folder can be cleaned
  // up.
  if (::access(folder().c_str(), W_OK) == 0) {
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  GameManager& game = StartGame();
  // Writable again before the win below, so the refusal to save comes from the manager's own
  // decision and not from the file system.
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
  SaveManager& save = *SaveManager::instance;
  EXPECT_EQ(save.loadOutcome, SaveManager::LoadOutcome::UnreadableStartedAgain);
  EXPECT_NE(log().find("nothing will be saved in this run"), std::string::npos) << log();
  game.SetHasWon(true);
  EXPECT_NE(log().find("not saving"), std::string::npos) << log();
  EXPECT_TRUE(std::filesystem::is_directory(SavePath() / "inner"));
}

TEST_F(SaveManagerTest, AFailedSaveIsShownAndReportedUntilASaveGoesThroughAgain) {
  GameManager& game = StartGame();
  SaveManager& save = *SaveManager::instance;
  game.levelNo = 4;
  save.Save();
  // A folder where the backup goes makes every write fail, like a full disk.
  std::filesystem::create_directories(engine::BackupPath(SavePath()) / "inner");
  // Searches the world on each call, because the notice does not exist until a save has failed.
  const auto notice = [this] { return world().FindObjectOfType<SaveFailureNotice>(); };
  const auto exitCode = [this](int code) {
    std::ostringstream err;
    const int result = ExitCodeAfterSaving(world(), code, err);
    return std::pair(result, err.str());
  };
  EXPECT_EQ(exitCode(0).first, 0);
  EXPECT_EQ(notice(), nullptr) << "nothing on screen while saving works";

  game.levelNo = 5;
  save.Save();
  EXPECT_NE(log().find("could not write the save file"), std::string::npos) << log();
  // Memory holds level 5 while the file still holds 4, so a failed write leaves the earlier file
  // whole.
  EXPECT_EQ(SavedOnDisk().playerSaveData.levelNo, 4) << "the last good save stays";
  ASSERT_NE(notice(), nullptr);
  EXPECT_TRUE(notice()->shown());
  const auto [code, message] = exitCode(0);
  EXPECT_EQ(code, kSaveFailedExitCode);
  EXPECT_NE(message.find("the progress of this run could not be saved (could not write"),
            std::string::npos)
      << message;
  // A code that is already non-zero is passed through, so the save failure does not mask it.
  EXPECT_EQ(exitCode(1).first, 1) << "a script's own failure comes first";

  // Turns seconds into frames at 60 per second, plus two frames to get past the end of the display
  // time.
  Step(static_cast<int>(SaveFailureNotice::kShownSeconds * 60) + 2);
  EXPECT_FALSE(notice()->shown()) << "the notice goes after a few seconds";
  save.Save();
  EXPECT_TRUE(notice()->shown()) << "and comes back with the next failure";
  // Two saves have failed by now, the one with level 5 and the one just above. Asking for the exit
  // code does not add to the count.
  EXPECT_EQ(world().Module<SaveStatus>().failures(), 2);

  // remove_all is needed because the blocking folder is not empty.
  std::filesystem::remove_all(engine::BackupPath(SavePath()));
  save.Save();
  EXPECT_EQ(SavedOnDisk().playerSaveData.levelNo, 5);
  EXPECT_FALSE(notice()->shown());
  EXPECT_FALSE(world().Module<SaveStatus>().failing());
  EXPECT_EQ(exitCode(0).first, 0);
}

TEST_F(SaveManagerTest, AMoneyOrSpeedThatIsNotANumberKeepsItsInitialValue) {
  SaveData records = testing::SampleSave();
  std::string text = WriteSaveXml(records);
  for (const char* field : {"currency", "player_speed"}) {
    const std::string open = std::string("<") + field + ">";
    const auto start = text.find(open) + open.size();
    // Replaces whatever stands between the opening tag and the next angle bracket, so
    // <currency>1234.5</currency> becomes <currency>NaN</currency> and the XML stays well formed.
    text.replace(start, text.find('<', start) - start, "NaN");
  }
  Write(SavePath(), text);
  GameManager& game = StartGame();
  EXPECT_EQ(SaveManager::instance->loadOutcome, SaveManager::LoadOutcome::Loaded);
  EXPECT_EQ(game.Currency(), PlayerSaveData{}.currency);
  EXPECT_EQ(game.levelNo, 12) << "the rest of the file is taken";
  EXPECT_NE(log().find("has a damaged field: playerSaveData/currency: \"NaN\""), std::string::npos)
      << log();
  EXPECT_NE(log().find("playerSaveData/player_speed"), std::string::npos) << log();
  SaveManager::instance->Save();
  const PlayerSaveData written = SavedOnDisk().playerSaveData;
  // Checks the file after saving again, so the NaN must be gone from the disk as well as from the
  // running game.
  EXPECT_EQ(written.currency, PlayerSaveData{}.currency);
  EXPECT_TRUE(std::isfinite(written.player_speed));
}

TEST_F(SaveManagerTest, WithoutADataFolderNothingIsWrittenAnywhere) {
  engine::DataFolder::Set({});
  GameManager& game = StartGame();
  EXPECT_TRUE(SaveManager::instance->hasLoaded);
  game.SetHasWon(true);
  // An empty folder path joined with the file name gives a relative path, so a stray save would
  // land in the working directory. That is the place checked here.
  EXPECT_FALSE(std::filesystem::exists("cardSave.save"));
  EXPECT_NE(log().find("not saving: the game has no data folder"), std::string::npos) << log();
}

}  // namespace
}  // namespace deckrunner
