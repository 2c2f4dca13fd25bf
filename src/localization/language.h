#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deckrunner {

struct TextKeyValue {
  std::string key;
  std::string value;
};

// One language file: its number, its name and its entries in file order.
struct Language {
  std::string languageString;
  int languageID = 0;
  std::vector<TextKeyValue> textKeyValueList;

  // The value of the first entry with exactly this key, or nothing.
  const std::string* Find(std::string_view key) const;
};

}  // namespace deckrunner
