#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The folder where the game keeps its lasting files: the save file, the preferences, the
// analytics log and the optional remote variable file.
class DataFolder {
 public:
  static constexpr const char* kEnvironmentVariable = "DECKRUNNER_DATA_DIR";
  static constexpr const char* kFolderName = "deckrunner";

  // The first of: the explicit folder (the --data-dir option), $DECKRUNNER_DATA_DIR,
  // $XDG_DATA_HOME/deckrunner (when XDG_DATA_HOME is absolute), $HOME/.local/share/deckrunner.
  // Unset or empty variables are skipped; a relative folder is taken from the working folder.
  // Returns an empty path with the reason when none of them is available.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitFolder,
                                       std::string* error = nullptr);

  // Creates the folder when missing and checks that files can be written in it. Returns false
  // with a reason that names the folder and what is wrong.
  static bool Prepare(const std::filesystem::path& folder, std::string* error = nullptr);

  // The game's persistent data path: empty until the program sets it at start-up.
  static void Set(std::filesystem::path folder);
  static const std::filesystem::path& Get();
};

}  // namespace engine
