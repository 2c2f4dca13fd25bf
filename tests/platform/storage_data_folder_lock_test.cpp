/*
 * Checks who may use a data folder at one time, with locks held by objects whose lifetime is the
 * lock's lifetime. Game mode creates the lock file and clears leftovers of interrupted writes;
 * Tool mode changes nothing in the folder and may write if no game holds it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/storage/data_folder_lock.h"
#include "storage_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using Mode = engine::DataFolderLock::Mode;
using Status = engine::DataFolderLock::Status;
using storage_test::TempFolder;

TEST(DataFolderLock, OneGameAtATimeAndToolsStayOutWhileItRuns) {
  TempFolder temp;
  {
    DataFolderLock tool(temp.path(), Mode::Tool);
    EXPECT_EQ(tool.status(), Status::NoLockFile) << "where no game has run";
    EXPECT_TRUE(tool.mayWrite());
    EXPECT_TRUE(temp.Names().empty()) << "a tool creates nothing";
  }
  // An optional lets the test release the lock at a chosen point with reset.
  std::optional<DataFolderLock> game;
  game.emplace(temp.path(), Mode::Game);
  ASSERT_EQ(game->status(), Status::Held) << game->problem();
  for (Mode mode : {Mode::Game, Mode::Tool}) {
    // Both locks live in one process, where classic fcntl record locks do not conflict with each
    // other, so the refusal cannot rest on those alone.
    DataFolderLock second(temp.path(), mode);
    EXPECT_EQ(second.status(), Status::InUse);
    EXPECT_FALSE(second.mayWrite());
    EXPECT_EQ(second.problem(), "the data folder " + temp.path().string() +
                                    " is in use by another deckrunner (it holds " +
                                    (temp / DataFolderLock::kFileName).string() + ")");
  }
  game.reset();
  // Each temporary releases its lock at the end of its statement, so the next can be held. The
  // tool now gets Held instead of NoLockFile because the lock file stays after the game is gone.
  EXPECT_EQ(DataFolderLock(temp.path(), Mode::Tool).status(), Status::Held);
  EXPECT_EQ(DataFolderLock(temp.path(), Mode::Game).status(), Status::Held);
}

TEST(DataFolderLock, TheGameClearsTheTemporaryFilesOfInterruptedWrites) {
  TempFolder temp;
  for (const char* name : {"cardSave.save", "cardSave.save.tmp-1-0", "prefs.json.bak.tmp-1-2"})
    std::ofstream(temp / name) << "x";
  {
    DataFolderLock tool(temp.path(), Mode::Tool);
    EXPECT_EQ(temp.Names().size(), 3u) << "a tool leaves them";
  }
  DataFolderLock game(temp.path(), Mode::Game);
  ASSERT_EQ(game.status(), Status::Held);
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"cardSave.save", DataFolderLock::kFileName}));
}

TEST(DataFolderLock, ALockFileThatIsNoFileFailsWithTheReason) {
  TempFolder temp;
  // A folder in the place of the lock file makes locking fail for a reason other than another
  // holder, which must not be reported as InUse.
  fs::create_directory(temp / DataFolderLock::kFileName);
  for (Mode mode : {Mode::Game, Mode::Tool}) {
    DataFolderLock lock(temp.path(), mode);
    EXPECT_EQ(lock.status(), Status::Failed);
    EXPECT_FALSE(lock.mayWrite());
    EXPECT_NE(lock.problem().find("cannot lock the data folder " + temp.path().string()),
              std::string::npos)
        << lock.problem();
  }
}

}  // namespace
