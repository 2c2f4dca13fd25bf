/*
 * Connects the XML form of the save records to the disk and turns each way a read can fail into a
 * status with a reason.
 */
#include "core/save_file.h"

#include <system_error>

#include "core/save_xml.h"
#include "platform/storage/file_io.h"

namespace deckrunner {

SaveFileRead ReadSaveFile(const std::filesystem::path& path) {
  SaveFileRead read;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // A folder that cannot be looked into is not a first launch.
    if (ec) {
      read.status = SaveFileStatus::Unreadable;
      read.error = ec.message();
    }
    // The status still has its initial value, Missing.
    return read;
  }
  std::string contents;
  if (!engine::ReadRegularFile(path, kLargestSaveFile, contents, read.error)) {
    read.status = SaveFileStatus::Unreadable;
    return read;
  }
  // Damaged fields alone do not make the file Unreadable; parsed.ok decides, and the list is
  // passed on beside the data.
  SaveReadResult parsed = ReadSaveXml(contents, read.data);
  read.status = parsed.ok ? SaveFileStatus::Loaded : SaveFileStatus::Unreadable;
  read.error = std::move(parsed.error);
  read.damaged = std::move(parsed.damaged);
  return read;
}

bool WriteSaveFile(const std::filesystem::path& path, const SaveData& save, std::string* error) {
  return engine::WriteFileAtomic(path, WriteSaveXml(save), error);
}

}  // namespace deckrunner
