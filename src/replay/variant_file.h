#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace deckrunner {

// Checks a file of remote variables before the balance lab plays it: a JSON object whose every
// key is one the game asks for, with a value of that key's type (B_ a boolean, I_ a whole number
// an int holds, F_ a number a float holds, S_ a text). Returns the first fault on one line, or
// nothing when the file is sound.
std::optional<std::string> VariantFileProblem(const std::filesystem::path& file);

// The name a variant goes by in the lab's tables: its file name without the extension.
std::string VariantName(const std::filesystem::path& file);

}  // namespace deckrunner
