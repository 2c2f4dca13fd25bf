/*
 * Passes each static call on to one PreferencesStore shared by the whole process. Open and Close
 * replace that store as a whole, so a reference taken from Store() must not be kept across either
 * call.
 */
#include "platform/storage/player_prefs.h"

#include <memory>

namespace engine {
namespace {

// Returns the pointer itself, not the store, so that Open and Close can assign a new one through
// it.
std::unique_ptr<PreferencesStore>& Current() {
  static std::unique_ptr<PreferencesStore> store = std::make_unique<PreferencesStore>();
  return store;
}

}  // namespace

PreferencesStore& PlayerPrefs::Store() {
  return *Current();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Store().DeleteAll();
}
void PlayerPrefs::Save() {
  Store().Save();
}

void PlayerPrefs::Open(const std::filesystem::path& folder) {
  // Saving comes first because the new store reads its file while the old one still exists;
  // reopening the same folder would otherwise load stale values.
  Store().Save();
  Current() = std::make_unique<PreferencesStore>(folder / kFileName);
}

void PlayerPrefs::Close() {
  Store().Save();
  Current() = std::make_unique<PreferencesStore>();
}

PreferencesAutoSave::~PreferencesAutoSave() {
  PlayerPrefs::Save();
}

void PreferencesAutoSave::EndFrame() {
  PlayerPrefs::Store().SaveChanges();
}

}  // namespace engine
