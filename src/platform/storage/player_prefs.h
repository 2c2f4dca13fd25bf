#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/world_module.h"
#include "platform/storage/preferences_store.h"

namespace engine {

// The game's key-value preferences. Until Open binds them to a folder they live in memory only.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the changes now (they are written at the end of every frame anyway, see
  // PreferencesAutoSave).
  static void Save();

  // Saves the current store and binds the preferences to "prefs.json" in the folder.
  static void Open(const std::filesystem::path& folder);
  // Saves the current store and goes back to an empty store in memory.
  static void Close();
  static PreferencesStore& Store();
};

// Writes the preferences at the end of every frame in which they changed, and when the world
// ends, so that no value is lost when the program stops.
class PreferencesAutoSave : public WorldModule {
 public:
  using WorldModule::WorldModule;
  ~PreferencesAutoSave() override;
  void EndFrame() override;
};

}  // namespace engine
