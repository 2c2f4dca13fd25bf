/*
 * Reads the .xml files of the localization folder into one LocalizationContent and collects what
 * went wrong. Each file is loaded as text, parsed by ReadLanguageFile and added if its language
 * number is still free. A file at fault is reported and passed over, so the others still load. The
 * content returned is never null but may be empty; failures show only in the problems list.
 */
#include "localization/localization_content.h"

#include <algorithm>
#include <system_error>

#include "localization/language_file.h"
#include "platform/script/quote.h"
#include "platform/storage/file_io.h"

namespace deckrunner {

const Language* LocalizationContent::Find(int languageId) const {
  for (const Language& language : languages)
    if (language.languageID == languageId) return &language;
  return nullptr;
}

// One language with the key is enough, so another may still lack it.
bool LocalizationContent::IsKey(std::string_view key) const {
  for (const Language& language : languages)
    if (language.Find(key)) return true;
  return false;
}

LocalizationLoad LoadLocalization(const std::filesystem::path& assetsDir) {
  LocalizationLoad load;
  auto content = std::make_shared<LocalizationContent>();
  const std::filesystem::path folder = assetsDir / "localization";
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With an error_code a missing folder does not throw; the error ends the loop and is reported
  // below.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().extension() == ".xml") files.push_back(it->path());
  }
  if (ec || files.empty())
    load.problems.push_back({"localization", "(folder)", "has no language files"});
  // Directory order is unspecified. Sorting fixes which of two files with the same ID is kept: the
  // first by path.
  std::sort(files.begin(), files.end());

  for (const std::filesystem::path& path : files) {
    const std::string name = "localization/" + path.filename().string();
    std::string text;
    std::string problem;
    if (!engine::ReadRegularFile(path, kLargestLanguageFile, text, problem)) {
      load.problems.push_back({name, "(file)", "cannot be read: " + problem});
      continue;
    }
    LanguageFileRead read = ReadLanguageFile(text);
    if (!read) {
      load.problems.push_back({name, read.entry, read.problem});
      continue;
    }
    for (const std::string& key : read.duplicateKeys)
      load.warnings.push_back(
          {name, "key " + engine::Quote(key), "is given more than once; the first counts"});
    if (content->Find(read.language->languageID)) {
      load.problems.push_back(
          {name, "Language",
           "the ID " + std::to_string(read.language->languageID) + " belongs to an earlier file"});
      continue;
    }
    content->languages.push_back(std::move(*read.language));
  }
  load.content = std::move(content);
  return load;
}

}  // namespace deckrunner
