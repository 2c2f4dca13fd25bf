#include "platform/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string SystemReason(int code) {
  return std::strerror(code);
}

std::string Describe(std::string_view what, const fs::path& path, int code) {
  return std::string(what) + " " + path.string() + ": " + SystemReason(code);
}

// A file descriptor closed when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, reporting the error that a delayed write may only show at close.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Names of temporary files carry the process, the moment and a count. A run killed halfway
// leaves its temporary file behind, and a later run often has the same process id (in a
// container the game is always process 1), so the id and a count alone would repeat.
std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char text[64];
  std::snprintf(text, sizeof text, "%ld-%llx%08lx-%x", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(now.tv_sec), static_cast<long>(now.tv_nsec),
                counter.fetch_add(1));
  return text;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

std::string SizeText(std::size_t bytes) {
  if (bytes >= kMebibyte && bytes % kMebibyte == 0)
    return std::to_string(bytes / kMebibyte) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string TooLarge(const fs::path& path, std::size_t maxBytes) {
  return path.string() + " is larger than the limit of " + SizeText(maxBytes);
}

fs::path SiblingPath(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

fs::path FolderOf(const fs::path& path) {
  fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// Writes the contents into a new file and makes them durable before anyone can see the name.
// Returns 0 or the error number.
int WriteNewFile(const fs::path& path, std::string_view contents) {
  FileHandle fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) return errno;
  if (!WriteAll(fd.get(), contents) || ::fsync(fd.get()) != 0 || fd.Close() != 0) {
    int code = errno;
    ::unlink(path.c_str());
    return code;
  }
  return 0;
}

void SyncFolder(const fs::path& folder) {
  FileHandle fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// Makes `copy` a second name (or, where the file system has no hard links, a copy) of `path`.
bool DuplicateFile(const fs::path& path, const fs::path& copy, std::string* error) {
  ::unlink(copy.c_str());
  if (::link(path.c_str(), copy.c_str()) == 0) return true;
  std::optional<std::string> old = ReadFile(path, error);
  if (!old) return false;
  if (int code = WriteNewFile(copy, *old)) return Fail(error, Describe("cannot write", copy, code));
  return true;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  ::gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::string FileNameWord(std::string_view reason) {
  std::string word;
  for (char c : reason) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_';
    word += plain ? c : '-';
  }
  return word.empty() ? "aside" : word;
}

// Renames without ever replacing an existing file: a hard link fails when the name is taken.
enum class MoveResult { Moved, Taken, Failed };
MoveResult MoveIfFree(const fs::path& from, const fs::path& to, int& code) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return MoveResult::Moved;
  }
  if (errno == EEXIST) return MoveResult::Taken;
  // No hard links here (another file system kind, or a folder): check, then rename.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return MoveResult::Taken;
  if (::rename(from.c_str(), to.c_str()) == 0) return MoveResult::Moved;
  code = errno;
  return MoveResult::Failed;
}

}  // namespace

fs::path BackupPath(const fs::path& path) {
  return SiblingPath(path, ".bak");
}

bool WriteFileAtomic(const fs::path& path, std::string_view contents, std::string* error) {
  if (path.filename().empty())
    return Fail(error, "cannot write '" + path.string() + "': no file name");
  const fs::path folder = FolderOf(path);
  std::string suffix;
  fs::path temporary;
  int code = EEXIST;
  // A taken name (a leftover, or a clock set back) is passed over for the next one.
  for (int attempt = 0; attempt < 100 && code == EEXIST; ++attempt) {
    suffix = UniqueSuffix();
    temporary = SiblingPath(path, std::string(kTemporaryMark) + suffix);
    code = WriteNewFile(temporary, contents);
  }
  if (code) return Fail(error, Describe("cannot write", path, code));

  // Until the final rename the old file stays in place; the backup is swapped in as a whole.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    const fs::path backup = BackupPath(path);
    // A kill between the two renames can leave the file and its backup as two names of one file.
    // Renaming onto another name of the same file does nothing, so the backup name goes first;
    // the file itself still holds the contents.
    struct stat backupInfo {};
    if (::lstat(backup.c_str(), &backupInfo) == 0 && backupInfo.st_dev == info.st_dev &&
        backupInfo.st_ino == info.st_ino)
      ::unlink(backup.c_str());
    const fs::path backupTemporary =
        SiblingPath(path, ".bak" + std::string(kTemporaryMark) + suffix);
    std::string backupError;
    if (!DuplicateFile(path, backupTemporary, &backupError)) {
      ::unlink(temporary.c_str());
      return Fail(error, "cannot keep a backup of " + path.string() + ": " + backupError);
    }
    if (::rename(backupTemporary.c_str(), backup.c_str()) != 0) {
      int renameCode = errno;
      ::unlink(backupTemporary.c_str());
      ::unlink(temporary.c_str());
      return Fail(error, Describe("cannot keep the backup", backup, renameCode));
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int renameCode = errno;
    ::unlink(temporary.c_str());
    return Fail(error, Describe("cannot replace", path, renameCode));
  }
  SyncFolder(folder);
  return true;
}

bool IsLeftoverTemporary(std::string_view name) {
  const auto mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view suffix = name.substr(mark + kTemporaryMark.size());
  if (suffix.empty()) return false;
  for (char c : suffix)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
  return true;
}

std::size_t RemoveLeftoverTemporaries(const fs::path& folder) {
  std::size_t removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    struct stat info {};
    if (!IsLeftoverTemporary(entry.filename().string()) || ::lstat(entry.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    if (::unlink(entry.c_str()) == 0) ++removed;
  }
  return removed;
}

bool ReadRegularFile(const fs::path& path, std::size_t maxBytes, std::string& out,
                     std::string& problem) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  FileHandle fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return Fail(&problem, Describe("cannot open", path, errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Fail(&problem, Describe("cannot read", path, errno));
  if (!S_ISREG(info.st_mode))
    return Fail(&problem, path.string() + " is " + KindOf(info.st_mode) + ", not a regular file");
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return Fail(&problem, TooLarge(path, maxBytes));
  std::string contents;
  contents.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(&problem, Describe("cannot read", path, errno));
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > maxBytes - contents.size())
      return Fail(&problem, TooLarge(path, maxBytes));
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  out = std::move(contents);
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path, std::string* error) {
  constexpr std::size_t kLargestFile = 256 * kMebibyte;
  std::string contents;
  std::string problem;
  if (ReadRegularFile(path, kLargestFile, contents, problem)) return contents;
  Fail(error, std::move(problem));
  return std::nullopt;
}

fs::path KeepAside(const fs::path& path, std::string_view reason, std::string* error) {
  const std::string base = path.filename().string() + "." + FileNameWord(reason) + "-" + UtcStamp();
  constexpr int kMaxTries = 10000;
  for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
    fs::path candidate = path;
    candidate.replace_filename(attempt == 1 ? base : base + "-" + std::to_string(attempt));
    int code = 0;
    switch (MoveIfFree(path, candidate, code)) {
      case MoveResult::Moved:
        SyncFolder(FolderOf(path));
        return candidate;
      case MoveResult::Taken:
        continue;
      case MoveResult::Failed:
        Fail(error, Describe("cannot move aside", path, code));
        return {};
    }
  }
  Fail(error, "cannot move aside " + path.string() + ": every free name is taken");
  return {};
}

}  // namespace engine
