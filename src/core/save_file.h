#pragma once

#include <filesystem>
#include <string>

#include "core/save_data.h"

namespace deckrunner {

enum class SaveFileStatus { Missing, Loaded, Unreadable };

struct SaveFileRead {
  SaveFileStatus status = SaveFileStatus::Missing;
  // The records read, when Loaded; elements missing from the file keep the record initial values.
  SaveData data;
  // Why the file cannot be read, when Unreadable.
  std::string error;
};

// Reads a save file from disk.
SaveFileRead ReadSaveFile(const std::filesystem::path& path);

// Writes the records atomically: the old file is replaced only by a complete new one and stays
// behind as the backup. Returns false with the reason when the file could not be written.
bool WriteSaveFile(const std::filesystem::path& path, const SaveData& save, std::string* error);

}  // namespace deckrunner
