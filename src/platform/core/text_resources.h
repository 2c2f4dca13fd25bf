#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;

// A small text file shipped with the content, read by name: `resources/NAME.txt` in the content
// folder of the launch settings. Nothing when the name is not a plain file name, the file is
// missing or unreadable, or it is larger than kMostTextResourceBytes (the log says which).
inline constexpr std::size_t kMostTextResourceBytes = 64 * 1024;
std::optional<std::string> LoadTextResource(const World& world, std::string_view name);
std::optional<std::string> LoadTextResource(const std::filesystem::path& contentFolder,
                                            std::string_view name);

}  // namespace engine
