/*
 * Guards a data folder with a non-blocking flock on a file inside it. The constructor does the
 * work in order: open the file, check its kind, try the lock and, for the game, clear leftovers.
 * The status starts as Failed, so a return that sets nothing else reports failure.
 */
#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/storage/file_io.h"

namespace engine {
namespace {

// File systems that cannot lock answer with one of these (EBADF: a network file system that locks
// only files open for writing).
bool LocksUnsupported(int code) {
  return code == ENOLCK || code == EOPNOTSUPP || code == ENOTSUP || code == EINVAL || code == EBADF;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, Mode mode) {
  const std::filesystem::path file = folder / kFileName;
  // O_NOFOLLOW refuses a symbolic link as the lock file, and O_NONBLOCK keeps a FIFO of that name
  // from stalling the open.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  fd_ = mode == Mode::Game ? ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644)
                           : ::open(file.c_str(), O_RDONLY | flags);
  if (fd_ < 0) {
    if (mode == Mode::Tool && errno == ENOENT) {
      status_ = Status::NoLockFile;
      return;
    }
    problem_ = "cannot lock the data folder " + folder.string() + ": " + file.string() + ": " +
               std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem_ = "cannot lock the data folder " + folder.string() + ": " + file.string() +
               " is not a regular file";
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    if (code == EWOULDBLOCK) {
      status_ = Status::InUse;
      problem_ = "the data folder " + folder.string() +
                 " is in use by another deckrunner (it holds " + file.string() + ")";
      return;
    }
    if (!LocksUnsupported(code)) {
      problem_ = "cannot lock the data folder " + folder.string() + ": " + std::strerror(code);
      return;
    }
    // Goes on to Held without a lock, so the game still runs on such file systems.
    Log::Warning("the data folder " + folder.string() + " cannot be locked on this file system (" +
                 std::strerror(code) + "); do not run two games on it at once");
  }
  status_ = Status::Held;
  // Must follow the lock attempt: files a running game is still writing carry the same kind of
  // name.
  if (mode == Mode::Game) {
    if (std::size_t removed = RemoveLeftoverTemporaries(folder))
      Log::Info("removed " + std::to_string(removed) +
                " temporary file(s) of writes an earlier run was stopped in");
  }
}

DataFolderLock::~DataFolderLock() {
  // Closing gives up the lock. The file itself stays, since unlinking it could let two programs
  // lock different files under one name.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
