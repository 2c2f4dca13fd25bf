/*
 * Asks the file system whether a file could be written at a path, without creating or opening one.
 * The folder is checked first and then whatever already stands at the path; the first obstacle is
 * returned as text for the caller to put its option name before.
 */
#include "output_file_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/script/quote.h"

namespace deckrunner {
namespace {

// The reason of the last failed call, read before anything else can change errno.
std::string LastReason() {
  return std::strerror(errno);
}

}  // namespace

std::optional<std::string> OutputFileProblem(const std::filesystem::path& path) {
  const std::string shown = engine::Escape(path.string());
  // A path that ends in a slash, such as "shots/", has no file name.
  if (!path.has_filename()) return shown + " names a folder, not a file";
  std::filesystem::path folder = path.parent_path();
  // A bare name such as "shot.png" has no parent path, and stat on an empty path would fail; the
  // file would go to the current folder.
  if (folder.empty()) folder = ".";
  const std::string folderShown = engine::Escape(folder.string());

  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT) return "there is no folder " + folderShown;
    // Copied before the message is put together, because building strings may change errno.
    std::string reason = LastReason();
    return "the folder " + folderShown + " cannot be used: " + reason;
  }
  if (!S_ISDIR(info.st_mode)) return folderShown + " is not a folder";
  // Creating a file in a folder takes both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    std::string reason = LastReason();
    return "the folder " + folderShown + " cannot be written: " + reason;
  }

  // When nothing stands at the path yet this stat fails, which is no obstacle: the file will be
  // new.
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return shown + " is a folder";
    if (::access(path.c_str(), W_OK) != 0) {
      std::string reason = LastReason();
      return shown + " cannot be replaced: " + reason;
    }
  }
  return std::nullopt;
}

}  // namespace deckrunner
