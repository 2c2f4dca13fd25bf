#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace deckrunner {

// Values a developer forces into a save file; unset ones keep what the file holds.
struct SaveRewrite {
  std::optional<int> levelNo;
  std::optional<float> currency;
  std::optional<int> keysOwned;
  std::optional<int> gems;
};

enum class RewriteStatus { Rewritten, Missing, Unreadable, WriteFailed, InUse };

struct RewriteResult {
  RewriteStatus status = RewriteStatus::Missing;
  // What happened, in one line, naming the file.
  std::string message;
};

// Reads the save file, sets the given player statistics and writes it back atomically (the old
// file becomes the backup). A missing or unreadable file is left alone, and so is a file in a
// folder a running game has locked (InUse).
RewriteResult RewriteSaveFile(const std::filesystem::path& path, const SaveRewrite& rewrite);

}  // namespace deckrunner
