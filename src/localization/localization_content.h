#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_content_loader.h"
#include "localization/language.h"
#include "platform/storage/file_io.h"

namespace deckrunner {

// The languages the game can show, read from the language files.
struct LocalizationContent {
  // In file-name order.
  std::vector<Language> languages;

  const Language* Find(int languageId) const;
  // Some language has an entry for this key: the text is an authored, translatable one.
  bool IsKey(std::string_view key) const;
};

// What start-up read from assets/localization/*.xml. A file that cannot be used is left out and
// named in `problems` (file, entry, problem); the game still starts, and a player whose language
// was left out sees the texts as they were authored (English). `warnings` names what was read
// but may be a mistake (a key given twice: the first entry counts).
struct LocalizationLoad {
  std::shared_ptr<const LocalizationContent> content;
  std::vector<CardContentError> problems;
  std::vector<CardContentError> warnings;
};

// Language files are small; a file near this size is a mistake.
inline constexpr std::size_t kLargestLanguageFile = 4 * engine::kMebibyte;

// Reads every "*.xml" of assetsDir/localization, in file-name order. Two files with the same
// language number: the second is a problem and left out.
LocalizationLoad LoadLocalization(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
