#include "platform/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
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

// Names of temporary files are unique to this process and call, so two writers never share one.
std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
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
  const std::string suffix = UniqueSuffix();
  const fs::path temporary = SiblingPath(path, ".tmp-" + suffix);
  if (int code = WriteNewFile(temporary, contents))
    return Fail(error, Describe("cannot write", path, code));

  // Until the final rename the old file stays in place; the backup is swapped in as a whole.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    const fs::path backupTemporary = SiblingPath(path, ".bak.tmp-" + suffix);
    std::string backupError;
    if (!DuplicateFile(path, backupTemporary, &backupError)) {
      ::unlink(temporary.c_str());
      return Fail(error, "cannot keep a backup of " + path.string() + ": " + backupError);
    }
    const fs::path backup = BackupPath(path);
    if (::rename(backupTemporary.c_str(), backup.c_str()) != 0) {
      int code = errno;
      ::unlink(backupTemporary.c_str());
      ::unlink(temporary.c_str());
      return Fail(error, Describe("cannot keep the backup", backup, code));
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int code = errno;
    ::unlink(temporary.c_str());
    return Fail(error, Describe("cannot replace", path, code));
  }
  SyncFolder(folder);
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path, std::string* error) {
  FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    Fail(error, Describe("cannot open", path, errno));
    return std::nullopt;
  }
  std::string contents;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(error, Describe("cannot read", path, errno));
      return std::nullopt;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  return contents;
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
