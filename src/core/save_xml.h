#pragma once

#include <string>
#include <string_view>
#include <vector>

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
  // Fields that were read but kept the value `save` held, each with its path, place and value.
  std::vector<std::string> damaged;
};

// Reads elements by name in any order; missing elements keep the values `save` already holds and
// unknown elements are ignored. Text that is not XML (text or a second element beside the root
// included), a root other than SaveData or a value of the wrong form makes the whole read fail;
// `save` is then left as it was. A number that is NaN or infinite is a damaged field: it keeps
// the value `save` held and is listed in `damaged`.
SaveReadResult ReadSaveXml(std::string_view text, SaveData& save);

}  // namespace deckrunner
