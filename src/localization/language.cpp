/*
 * Scans the entries in order; the pointer returned lasts only while the list stays unchanged.
 */
#include "localization/language.h"

namespace deckrunner {

const std::string* Language::Find(std::string_view key) const {
  for (const TextKeyValue& entry : textKeyValueList)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

}  // namespace deckrunner
