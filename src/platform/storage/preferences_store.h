#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Key-value preferences kept as a JSON file. Each key holds one type (int, float or string);
// reading it as another type gives the default. The file is written atomically by Save, never
// more often than something changed. A file that cannot be read is moved aside (never
// overwritten), its backup is tried, and otherwise the store starts empty; the log says which.
class PreferencesStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // A store that lives in memory only.
  PreferencesStore() = default;
  // A store bound to the file, loaded from it now.
  explicit PreferencesStore(std::filesystem::path file);
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  // Writes what was not saved yet.
  ~PreferencesStore();

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file when something changed since the last write; true when nothing is left
  // unsaved (a store in memory only always succeeds). A failure is logged.
  bool Save();
  // Save for the end of a frame: after a failed write it waits for the next change (or an
  // explicit Save) instead of retrying every frame.
  void SaveChanges();

  bool unsaved() const { return unsaved_; }
  // Empty when the store lives in memory only.
  const std::filesystem::path& file() const { return file_; }
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

  // The file text for these values, and back; Parse gives the reason when the text is not a
  // preferences file.
  static std::string Serialize(const std::map<std::string, Value, std::less<>>& values);
  static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text,
                                                                        std::string* error);

 private:
  void Load();
  void Put(std::string_view key, Value value);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool unsaved_ = false;
  bool waitForChange_ = false;
};

}  // namespace engine
