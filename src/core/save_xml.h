#pragma once

#include <string>
#include <string_view>

#include "core/save_data.h"

namespace deckrunner {

// The save file's text: the standard XML object serialisation of the record tree (XML
// declaration, root SaveData with the xsi and xsd namespace declarations, two-space indentation,
// one element per field in declaration order, list items named after their type).
std::string WriteSaveXml(const SaveData& save);

struct SaveReadResult {
  bool ok = false;
  // Why the text cannot be read, with the place in it, when ok is false.
  std::string error;
};

// Reads elements by name in any order; missing elements keep the values `save` already holds and
// unknown elements are ignored. Text that is not XML, a root other than SaveData or a value of
// the wrong form makes the whole read fail; `save` is then left as it was.
SaveReadResult ReadSaveXml(std::string_view text, SaveData& save);

}  // namespace deckrunner
