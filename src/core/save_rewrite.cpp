/*
 * Edits a save file in place: lock the folder, read all the records, overwrite the requested
 * statistics and write everything back. Each step that fails returns its own status before the
 * file is changed, and the message names the file either way.
 */
#include "core/save_rewrite.h"

#include "core/save_file.h"
#include "core/xml_values.h"
#include "platform/script/quote.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/file_io.h"

namespace deckrunner {

RewriteResult RewriteSaveFile(const std::filesystem::path& path, const SaveRewrite& rewrite) {
  const std::string name = engine::Escape(path.string());
  // Held until the file is written, so that no game starts on the folder in between.
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  // A bare file name such as "cardSave.save" has an empty parent path, so the lock is then taken
  // on ".".
  engine::DataFolderLock lock(folder, engine::DataFolderLock::Mode::Tool);
  if (!lock.mayWrite())
    return {RewriteStatus::InUse, name + ": not rewritten: " + engine::Escape(lock.problem())};
  SaveFileRead read = ReadSaveFile(path);
  if (read.status == SaveFileStatus::Missing)
    return {RewriteStatus::Missing, name + ": no such save file; nothing rewritten"};
  if (read.status == SaveFileStatus::Unreadable)
    return {RewriteStatus::Unreadable,
            name + ": cannot be read (" + read.error + "); left as it is"};

  // A reference into read.data, so the assignments below change the very records that are written.
  PlayerSaveData& player = read.data.playerSaveData;
  std::string changes;
  // Joins the changes with commas: a level of 5 and 10 gems give "levelNo 5, gems 10".
  auto note = [&changes](const std::string& what) {
    changes += (changes.empty() ? "" : ", ") + what;
  };
  if (rewrite.levelNo) {
    player.levelNo = *rewrite.levelNo;
    note("levelNo " + FormatXmlInt(player.levelNo));
  }
  if (rewrite.currency) {
    player.currency = *rewrite.currency;
    note("currency " + FormatXmlFloat(player.currency));
  }
  if (rewrite.keysOwned) {
    player.keysOwned = *rewrite.keysOwned;
    note("keysOwned " + FormatXmlInt(player.keysOwned));
  }
  if (rewrite.gems) {
    player.gems = *rewrite.gems;
    note("gems " + FormatXmlInt(player.gems));
  }
  std::string error;
  // The whole record tree goes back, not just the changed fields, so a field reported as damaged
  // is written with its initial value.
  if (!WriteSaveFile(path, read.data, &error))
    return {RewriteStatus::WriteFailed,
            name + ": could not be written (" + engine::Escape(error) + ")"};
  return {RewriteStatus::Rewritten, name + ": set " + (changes.empty() ? "nothing" : changes) +
                                        "; the previous file is kept as " +
                                        engine::Escape(engine::BackupPath(path).string())};
}

}  // namespace deckrunner
