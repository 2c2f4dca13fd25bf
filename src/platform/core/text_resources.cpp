/*
 * Reads a whole text file from the resources folder into a string. The overload that takes a world
 * finds the content folder in its launch settings and hands over to the other, which checks the
 * name, then the size, and only then opens the file. Each refusal logs a warning and returns
 * nothing; an empty file returns an empty string.
 */
#include "platform/core/text_resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/launch_settings.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {
namespace {

// A single path component passes, such as "a.b"; "a/b" and ".." do not.
bool PlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

std::optional<std::string> LoadTextResource(const World& world, std::string_view name) {
  const LaunchSettings* launch = world.FindModule<LaunchSettings>();
  if (!launch || launch->contentFolder.empty()) {
    Log::Warning("Text resource \"" + std::string(name) + "\": the content folder is not known");
    return std::nullopt;
  }
  return LoadTextResource(launch->contentFolder, name);
}

std::optional<std::string> LoadTextResource(const std::filesystem::path& contentFolder,
                                            std::string_view name) {
  if (!PlainName(name)) {
    Log::Warning("Text resource \"" + std::string(name) + "\" is not a plain name");
    return std::nullopt;
  }
  const std::filesystem::path path = contentFolder / "resources" / (std::string(name) + ".txt");
  std::error_code ec;
  // The error code form reports a missing file through ec instead of throwing.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    Log::Warning("Text resource " + path.string() + " cannot be read: " + ec.message());
    return std::nullopt;
  }
  // A file of exactly 65536 bytes still passes.
  if (size > kMostTextResourceBytes) {
    Log::Warning("Text resource " + path.string() + " is " + std::to_string(size) +
                 " bytes, more than a text resource may hold");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    Log::Warning("Text resource " + path.string() + " cannot be read");
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
