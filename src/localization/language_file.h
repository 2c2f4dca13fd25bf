#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/language.h"

namespace deckrunner {

// What reading one language file gave: the language, or the entry at fault and the problem.
struct LanguageFileRead {
  std::optional<Language> language;
  // "(file)", "Language" (the root element) or `entry N "key"`, counted from 1.
  std::string entry;
  std::string problem;
  // Keys given more than once, in file order; the first entry of such a key is the one used.
  std::vector<std::string> duplicateKeys;

  explicit operator bool() const { return language.has_value(); }
};

// A language file is one XML document whose root element "Language" carries the attributes "ID"
// (the language number, a decimal whole number from 0 to 999) and "LANG" (its name). Every child
// element of the root is an entry: its attribute "name" is the key and its text the value; the
// child's own tag name is not used. Keys and values are UTF-8 text without control characters
// (line breaks and tabs allowed), neither of them empty, and an entry holds text only.
LanguageFileRead ReadLanguageFile(std::string_view text);

}  // namespace deckrunner
