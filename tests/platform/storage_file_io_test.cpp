/*
 * Tests the file layer under the saves against real files in a temporary folder. An atomic write
 * must leave either the old state or the new one, keep the previous content as a single backup,
 * and leave no temporary file of its own. The failures are real ones: a lowered size limit, names
 * already taken, hard links and folders in the way. The remaining tests cover the cleanup of
 * leftovers, bounded reading and moving a bad file aside under a free name.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/storage/file_io.h"
#include "storage_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::BackupPath;
using engine::KeepAside;
using engine::ReadFile;
using engine::WriteFileAtomic;
using storage_test::TempFolder;

// A file that cannot be read yields a marker text, so a comparison fails with a readable message
// instead of an exception.
std::string Contents(const fs::path& path) {
  return ReadFile(path).value_or("<missing>");
}

void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Makes every write beyond `bytes` fail with "File too large" while it lives, like a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process. Ignoring it makes the write return an error that the
    // code under test can handle.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered; a process without privileges could not raise a lowered hard
    // limit again in the destructor.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back up before the handler does. In the opposite order, a write between the
    // two calls could still hit the limit and kill the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(AtomicWrite, KeepsThePreviousFileAsTheBackup) {
  TempFolder temp;
  const fs::path file = temp / "cardSave.save";
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  EXPECT_EQ(Contents(file), "first");
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"cardSave.save"}));

  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  // The length is given because a plain C string would end at the zero byte; the check below
  // compares the same 16 bytes.
  ASSERT_TRUE(WriteFileAtomic(file, std::string("third\0with a zero", 16)));
  EXPECT_EQ(Contents(file), std::string("third\0with a zero", 16));
  EXPECT_EQ(BackupPath(file), temp / "cardSave.save.bak");
  // One generation is kept: after three writes the backup is the second text, and the first is
  // gone.
  EXPECT_EQ(Contents(BackupPath(file)), "second");
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"cardSave.save", "cardSave.save.bak"}));
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileAndBackupUntouched) {
  TempFolder temp;
  const fs::path file = temp / "cardSave.save";
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  std::string error;
  {
    // The limit holds for the whole process, so the block ends it before anything else is written.
    // The 4096 bytes go past 16, so the write fails partway, when a temporary file already exists
    // and must be removed.
    FileSizeLimit limit(16);
    EXPECT_FALSE(WriteFileAtomic(file, std::string(4096, 'x'), &error));
  }
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(Contents(file), "second");
  EXPECT_EQ(Contents(BackupPath(file)), "first");
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"cardSave.save", "cardSave.save.bak"}))
      << "no temporary file is left behind";
}

TEST(AtomicWrite, LeftoversOfAnEarlierRunWithTheSameProcessIdDoNotStopWriting) {
  TempFolder temp;
  const fs::path file = temp / "cardSave.save";
  // What runs killed mid-write leave behind: in a container every run is process 1, so a later
  // run meets the names it would pick itself.
  const std::string pid = std::to_string(::getpid());
  constexpr int kLeftovers = 512;
  for (int count = 0; count < kLeftovers; ++count)
    for (std::string kind : {".tmp-", ".bak.tmp-"}) {
      const fs::path name = temp / ("cardSave.save" + kind + pid + "-" + std::to_string(count));
      ::close(::open(name.c_str(), O_WRONLY | O_CREAT, 0644));
    }
  // The numbers 0 to 511 are taken for both the file and the backup, so a writer that gave up
  // after a few tries, or reused an existing name, would fail here.
  for (std::string text : {"first", "second", "third"}) {
    std::string error;
    EXPECT_TRUE(WriteFileAtomic(file, text, &error)) << error;
  }
  EXPECT_EQ(Contents(file), "third");
  EXPECT_EQ(Contents(BackupPath(file)), "second");
  // The file and its backup plus 2 * 512 leftovers make 1026 names; the writer neither adds to the
  // old leftovers nor removes them.
  EXPECT_EQ(temp.Names().size(), 2u + 2 * kLeftovers) << "no new temporary file stays behind";
}

TEST(AtomicWrite, AFileAndItsBackupThatAreOneFileBecomeTwoAgain) {
  TempFolder temp;
  const fs::path file = temp / "cardSave.save";
  Put(file, "saved");
  // A kill between the two renames of a write leaves two names of one file.
  ASSERT_EQ(::link(file.c_str(), BackupPath(file).c_str()), 0);
  // POSIX rename reports success but does nothing when both names already belong to one file. A
  // write that links the old file to a temporary name and renames that over the backup would leave
  // the temporary behind. The second round checks that normal writing has resumed.
  for (std::string text : {"next", "after"}) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(file, text, &error)) << error;
    EXPECT_EQ(temp.Names(), (std::vector<std::string>{"cardSave.save", "cardSave.save.bak"}))
        << "no temporary file stays behind";
  }
  EXPECT_EQ(Contents(file), "after");
  EXPECT_EQ(Contents(BackupPath(file)), "next");
  struct stat fileInfo {
  }, backupInfo{};
  ASSERT_EQ(::stat(file.c_str(), &fileInfo), 0);
  ASSERT_EQ(::stat(BackupPath(file).c_str(), &backupInfo), 0);
  // Different inodes prove that file and backup are separate again, and a link count of 1 that no
  // stray name still points to the saved file.
  EXPECT_NE(fileInfo.st_ino, backupInfo.st_ino);
  EXPECT_EQ(fileInfo.st_nlink, 1u);
}

TEST(AtomicWrite, ReportsWhereAndWhyItCannotWrite) {
  TempFolder temp;
  fs::create_directory(temp / "taken");
  Put(temp / "taken/inside", "keep me");
  struct Case {
    fs::path file;
    std::string reason;
  };
  // The first path has no parent folder, and writing must not create one. The second is a folder
  // with content, which has to survive the attempt; the final listing also rules out a backup or
  // temporary file beside it.
  const Case cases[] = {
      {temp / "gone/cardSave.save", "No such file or directory"},
      {temp / "taken", "Is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(c.file, "data", &error));
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_EQ(Contents(temp / "taken/inside"), "keep me");
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"taken"}));
}

TEST(ReadFile, GivesTheReasonWhenItCannotRead) {
  TempFolder temp;
  std::string error;
  EXPECT_FALSE(ReadFile(temp / "missing.save", &error));
  EXPECT_NE(error.find("missing.save"), std::string::npos);
  EXPECT_NE(error.find("No such file"), std::string::npos);
  // On Linux a folder can be opened for reading, and the error comes only at the read, so the
  // message has to come from a check of the file type.
  EXPECT_FALSE(ReadFile(temp.path(), &error));
  EXPECT_NE(error.find("is a folder, not a regular file"), std::string::npos) << error;
}

TEST(LeftoverTemporaries, OnlyTheTemporaryFilesOfWritesAreRemoved) {
  TempFolder temp;
  const std::vector<std::string> leftovers = {"cardSave.save.tmp-1-0", "cardSave.save.bak.tmp-1-3",
                                              "prefs.json.tmp-1-67a1f0c2-1f"};
  // These names come close to the pattern without matching it: one has a word where the process id
  // belongs, and another has nothing before the marker and a single part after it. Backups and
  // files set aside hold user data and must survive.
  const std::vector<std::string> kept = {"cardSave.save",
                                         "cardSave.save.bak",
                                         "cardSave.save.unreadable-20261223-074501",
                                         "notes.tmp-draft",
                                         ".tmp-1",
                                         "prefs.json"};
  for (const auto& name : leftovers) Put(temp / name, "x");
  for (const auto& name : kept) Put(temp / name, "x");
  // The name matches the pattern but belongs to a folder, so it must neither be removed nor
  // counted.
  fs::create_directory(temp / "folder.tmp-1-0");
  for (const auto& name : leftovers) EXPECT_TRUE(engine::IsLeftoverTemporary(name)) << name;
  for (const auto& name : kept) EXPECT_FALSE(engine::IsLeftoverTemporary(name)) << name;

  EXPECT_EQ(engine::RemoveLeftoverTemporaries(temp.path()), leftovers.size());
  std::vector<std::string> expected = kept;
  expected.push_back("folder.tmp-1-0");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(temp.Names(), expected);
}

TEST(ReadRegularFile, ReadsOnlyRegularFilesWithinTheLimit) {
  TempFolder temp;
  Put(temp / "small", "12345");
  Put(temp / "large", "123456");
  fs::create_directory(temp / "folder");
  ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0644), 0);
  struct Case {
    fs::path file;
    bool reads;
    std::string problem;
  };
  // The limit is inclusive: 5 bytes are read and 6 are refused. The FIFO and the endless device
  // have to be turned down by type, since reading them could block or go on without end.
  const Case cases[] = {
      {temp / "small", true, ""},
      {temp / "large", false, "is larger than the limit of 5 bytes"},
      {temp / "folder", false, "is a folder, not a regular file"},
      {temp / "fifo", false, "is a FIFO, not a regular file"},
      {"/dev/zero", false, "is a character device, not a regular file"},
      {temp / "missing", false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string out = "before";
    std::string problem;
    EXPECT_EQ(engine::ReadRegularFile(c.file, 5, out, problem), c.reads) << c.file;
    if (c.reads) {
      EXPECT_EQ(out, "12345");
      continue;
    }
    EXPECT_EQ(out, "before") << "a refused file leaves the text alone";
    EXPECT_NE(problem.find(c.file.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    // The problem text must fit on one line, so that it can be put into a log entry as it is.
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
  }
}

// Builds the UTC stamp that KeepAside puts into its names, such as 20261223-074501. The format
// must match exactly, or the files placed by the test would occupy the wrong names and no
// collision would happen.
std::string StampAt(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

TEST(KeepAside, NeverOverwritesAnExistingFile) {
  TempFolder temp;
  const fs::path file = temp / "cardSave.save";
  // Occupy the names of this second and the next, so a counter must be added.
  auto now = std::chrono::system_clock::now();
  for (auto when : {now, now + std::chrono::seconds(1)})
    Put(temp / ("cardSave.save.unreadable-" + StampAt(when)), "occupied");

  std::vector<fs::path> kept;
  for (std::string text : {"broken one", "broken two"}) {
    Put(file, text);
    fs::path aside = KeepAside(file, "unreadable");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), temp.path());
    EXPECT_EQ(aside.filename().string().rfind("cardSave.save.unreadable-", 0), 0u) << aside;
    EXPECT_EQ(Contents(aside), text);
    // The file is moved, not copied, which frees its name for the next save.
    EXPECT_FALSE(fs::exists(file));
    kept.push_back(aside);
  }
  // Both calls can fall within the same second, so the second must also step past the name the
  // first one took.
  EXPECT_NE(kept[0], kept[1]);
  for (auto when : {now, now + std::chrono::seconds(1)})
    EXPECT_EQ(Contents(temp / ("cardSave.save.unreadable-" + StampAt(when))), "occupied");
}

TEST(KeepAside, ReportsAFileThatIsNotThere) {
  TempFolder temp;
  std::string error;
  // An empty path is the sign of failure, with the reason in the error text.
  EXPECT_TRUE(KeepAside(temp / "missing.save", "unreadable", &error).empty());
  EXPECT_NE(error.find("missing.save"), std::string::npos) << error;
}

}  // namespace
