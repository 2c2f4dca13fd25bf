#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file with the contents so that a crash, a full disk or a power cut at any moment
// leaves the old file or the new one, never a part of one. The file being replaced is kept as
// BackupPath(path). Returns false with the reason when the new contents could not be written; the
// old file and its backup are then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents,
                     std::string* error = nullptr);

inline constexpr std::size_t kMebibyte = std::size_t{1} << 20;

// Reads a whole regular file of at most maxBytes into `out`. Anything else (a missing file, a
// folder, a FIFO, a device, a file larger than the limit or growing past it while read) is
// refused with a one-line problem naming the file; `out` is then left as it was. Opening never
// waits for a writer and reading never takes more than maxBytes of memory.
bool ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                     std::string& problem);

// The whole file, or nothing with the reason. Only regular files are read, up to 256 MiB.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::string* error = nullptr);

// Whether the name is one of WriteFileAtomic's temporary files ("cardSave.save.tmp-…",
// "cardSave.save.bak.tmp-…"), which only a run stopped halfway through a write leaves behind.
bool IsLeftoverTemporary(std::string_view name);

// Removes the temporary files an earlier run left in the folder (regular files only); returns how
// many. Only safe while no other program writes there, i.e. with the data folder locked.
std::size_t RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Where WriteFileAtomic keeps the previous copy: "<name>.bak" beside the file.
std::filesystem::path BackupPath(const std::filesystem::path& path);

// Moves a file that cannot be used out of the way under a name that did not exist before, e.g.
// "cardSave.save.unreadable-20261223-074501" (then "-2", "-3"... when taken). Returns the new
// path, or an empty path with the reason when the file could not be moved.
std::filesystem::path KeepAside(const std::filesystem::path& path, std::string_view reason,
                                std::string* error = nullptr);

}  // namespace engine
