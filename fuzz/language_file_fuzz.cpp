// Any bytes as a language file: the reader gives a language or names an entry and a problem, and a
// language it gives holds only keys and values the screens can show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "localization/language_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const deckrunner::LanguageFileRead read = deckrunner::ReadLanguageFile(text);
  if (!read) {
    if (read.entry.empty() || read.problem.empty()) std::abort();
    return 0;
  }
  const deckrunner::Language& language = *read.language;
  if (language.languageID < 0 || language.languageID > 999 || language.languageString.empty())
    std::abort();
  std::unordered_set<std::string_view> keys;
  for (const deckrunner::TextKeyValue& entry : language.textKeyValueList) {
    if (entry.key.empty() || entry.value.empty()) std::abort();
    if (!keys.insert(entry.key).second) std::abort();
    if (language.Find(entry.key) != &entry.value) std::abort();
  }
  return 0;
}
