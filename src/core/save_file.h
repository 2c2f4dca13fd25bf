#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save_data.h"

namespace deckrunner {

enum class SaveFileStatus { Missing, Loaded, Unreadable };

struct SaveFileRead {
  SaveFileStatus status = SaveFileStatus::Missing;
  // The records read, when Loaded; elements missing from the file keep the record initial values.
  SaveData data;
  // Why the file cannot be read, when Unreadable.
  std::string error;
  // When Loaded: fields whose value could not be used and kept their initial value.
  std::vector<std::string> damaged;
};

// A save with every card of a long game is a few hundred kilobytes; a larger file is not one.
inline constexpr std::size_t kLargestSaveFile = std::size_t{64} << 20;

// Reads a save file from disk. Anything but a regular file of at most kLargestSaveFile is
// Unreadable, and is never waited on or read in full.
SaveFileRead ReadSaveFile(const std::filesystem::path& path);

// Writes the records atomically: the old file is replaced only by a complete new one and stays
// behind as the backup. Returns false with the reason when the file could not be written.
bool WriteSaveFile(const std::filesystem::path& path, const SaveData& save, std::string* error);

}  // namespace deckrunner
