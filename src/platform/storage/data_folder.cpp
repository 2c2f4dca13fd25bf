/*
 * Chooses the folder for the game's lasting files, checks that it can be used and remembers it.
 * Resolve only works out a path from the option or the environment and creates nothing; Prepare
 * makes the folder and tries a write. Neither stores its result, so Get returns an empty path
 * until Set is called.
 */
#include "platform/storage/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

fs::path Absolute(const fs::path& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  // The normal form is worked out from the text alone: "/srv/game/../data" becomes "/srv/data".
  return ec ? folder : absolute.lexically_normal();
}

fs::path& Current() {
  static fs::path folder;
  return folder;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

fs::path DataFolder::Resolve(const std::optional<fs::path>& explicitFolder, std::string* error) {
  if (explicitFolder) {
    // An empty explicit folder is an error, not a reason to fall back to the environment.
    if (explicitFolder->empty()) {
      Fail(error, "the data folder given is empty");
      return {};
    }
    return Absolute(*explicitFolder);
  }
  if (auto folder = Variable(kEnvironmentVariable)) return Absolute(*folder);
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (auto xdg = Variable("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
    return (fs::path(*xdg) / kFolderName).lexically_normal();
  if (auto home = Variable("HOME"))
    return (Absolute(*home) / ".local" / "share" / kFolderName).lexically_normal();
  Fail(error, std::string("no data folder: give --data-dir DIR, or set ") + kEnvironmentVariable +
                  " or HOME");
  return {};
}

bool DataFolder::Prepare(const fs::path& folder, std::string* error) {
  if (folder.empty()) return Fail(error, "no data folder given");
  std::error_code ec;
  fs::file_status status = fs::status(folder, ec);
  // A failed status query counts as not existing, so create_directories then supplies the reason.
  if (fs::exists(status)) {
    if (!fs::is_directory(status))
      return Fail(error, "the data folder " + folder.string() + " exists but is not a folder");
  } else if (!fs::create_directories(folder, ec) && ec) {
    return Fail(error, "cannot create the data folder " + folder.string() + ": " + ec.message());
  }
  // A real write also catches a full disk or a read-only mount, which the folder's status does not
  // show. The process id keeps two running programs from sharing a probe.
  const fs::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool written = fd >= 0 && ::write(fd, "ok", 2) == 2;
  // Saved now, as close and unlink may change errno.
  int code = errno;
  if (fd >= 0) ::close(fd);
  ::unlink(probe.c_str());
  if (!written)
    return Fail(error,
                "cannot write in the data folder " + folder.string() + ": " + std::strerror(code));
  return true;
}

void DataFolder::Set(fs::path folder) {
  Current() = std::move(folder);
}

const fs::path& DataFolder::Get() {
  return Current();
}

}  // namespace engine
