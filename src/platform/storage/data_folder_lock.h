#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Keeps two programs from writing one data folder at once: while it lives it holds an advisory
// lock on "deckrunner.lock" in the folder. The lock goes with the process, so a killed game never
// leaves the folder locked.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "deckrunner.lock";

  enum class Mode {
    // The game: creates the lock file when missing and, once it holds the lock, clears the
    // temporary files of writes an earlier run was stopped in.
    Game,
    // A tool changing a file in the folder: uses the lock file only when there is one (where
    // there is none, no game has run) and creates nothing.
    Tool,
  };
  enum class Status {
    // The folder is locked, or the file system has no locks (logged); go ahead.
    Held,
    // Tool mode only: the folder has no lock file, so no game uses it; go ahead.
    NoLockFile,
    // Another program holds the lock.
    InUse,
    // The lock file cannot be made or opened.
    Failed,
  };

  DataFolderLock(const std::filesystem::path& folder, Mode mode);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  Status status() const { return status_; }
  // Whether the holder may write in the folder: Held or NoLockFile.
  bool mayWrite() const { return status_ == Status::Held || status_ == Status::NoLockFile; }
  // One line naming the folder, when InUse or Failed.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  Status status_ = Status::Failed;
  std::string problem_;
};

}  // namespace engine
