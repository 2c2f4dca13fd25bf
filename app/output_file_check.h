#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace deckrunner {

// Why no file can be written at `path`, for a file the run writes only at its end (--screenshot):
// its folder must exist and be writable, and the path must not name a folder or a file that
// cannot be replaced. Nothing when the file can be written.
std::optional<std::string> OutputFileProblem(const std::filesystem::path& path);

}  // namespace deckrunner
