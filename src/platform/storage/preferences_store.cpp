/*
 * Keeps typed preferences in one sorted map and moves them to and from a JSON file with one
 * section per type. Setters and deletes change the map and two flags: unsaved_ marks changes still
 * to be written, and waitForChange_ holds back SaveChanges after a failed write. Save turns the
 * map into text through Serialize; Load goes the other way through ReadPreferences and Parse, and
 * turns to the backup when the main file fails. Parse takes a text whole or not at all, so a
 * damaged file is never loaded in part.
 */
#include "platform/storage/preferences_store.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_input.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Serialize and Parse share these section names. Parse refuses any other name, so renaming one
// makes files written before the change unreadable.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// JSON has no infinities or NaN; they are written as these texts in the float section.
json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Widening to double is exact, so the cast back in FloatFromJson gives the same float.
  return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& value) {
  if (value.is_number()) {
    double d = value.get<double>();
    // Checked before the cast, since converting a double beyond the float range is undefined; 1e39
    // is refused here.
    if (std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

std::optional<int> IntFromJson(const json& value) {
  // The unsigned case goes first because is_number_integer is also true for unsigned numbers, and
  // one above the signed 64-bit range would wrap in the second branch. 2147483647 passes,
  // 2147483648 is refused, and 3.0 matches neither branch because it is stored as a float.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (value.is_number_integer()) {
    auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(i);
  }
  return std::nullopt;
}

// Lets callers pass a null `error` when they don't need the reason.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The preferences hold a few dozen short values; anything near this is not a preferences file.
constexpr std::size_t kLargestFile = 16 * kMebibyte;

std::optional<std::map<std::string, PreferencesStore::Value, std::less<>>> ReadPreferences(
    const fs::path& path, std::string* error) {
  std::string text;
  std::string problem;
  if (!ReadRegularFile(path, kLargestFile, text, problem)) {
    Fail(error, std::move(problem));
    return std::nullopt;
  }
  return PreferencesStore::Parse(text, error);
}

bool Exists(const fs::path& path) {
  // The error_code overload reports a failed query as false instead of throwing.
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace

PreferencesStore::PreferencesStore(fs::path file) : file_(std::move(file)) {
  Load();
}

PreferencesStore::~PreferencesStore() {
  Save();
}

// All setters come through here. An equal value leaves the flags alone, so setting the same
// preference every frame causes no writes. The comparison includes the type: int 1 and float 1
// differ, and the later call changes the type the key holds.
void PreferencesStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  unsaved_ = true;
  // A real change lifts the hold left by a failed write, so the next SaveChanges tries again.
  waitForChange_ = false;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}
void PreferencesStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool PreferencesStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting an absent key changes nothing, so it must not cause a write.
  if (it == values_.end()) return;
  values_.erase(it);
  unsaved_ = true;
  waitForChange_ = false;
}

void PreferencesStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  unsaved_ = true;
  waitForChange_ = false;
}

bool PreferencesStore::Save() {
  if (!unsaved_) return true;
  if (file_.empty()) {
    // With no file there is nothing to write to, so the changes count as saved.
    unsaved_ = false;
    return true;
  }
  std::string error;
  if (!WriteFileAtomic(file_, Serialize(values_), &error)) {
    Log::Error("cannot save the preferences: " + error);
    // unsaved_ stays true here, so an explicit Save or the destructor still retries; only
    // SaveChanges holds back.
    waitForChange_ = true;
    return false;
  }
  unsaved_ = false;
  waitForChange_ = false;
  return true;
}

void PreferencesStore::SaveChanges() {
  if (unsaved_ && !waitForChange_) Save();
}

std::string PreferencesStore::Serialize(const std::map<std::string, Value, std::less<>>& values) {
  // All three sections are written even when empty. An int "a" of 1 alone gives "a": 1 under
  // "ints" and two empty objects.
  json doc = {{kInts, json::object()}, {kFloats, json::object()}, {kStrings, json::object()}};
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      doc[kInts][key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      doc[kFloats][key] = FloatToJson(*f);
    else
      doc[kStrings][key] = std::get<std::string>(value);
  }
  // With the replace handler, a string that is not valid UTF-8 is written with replacement
  // characters; the default handler would throw and the save would not happen.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Sections may be missing, but an unknown section, an entry of the wrong type or a repeated key
// across sections refuses the whole text. The caller's values are untouched on failure, because
// the result is built in a local map.
std::optional<std::map<std::string, PreferencesStore::Value, std::less<>>> PreferencesStore::Parse(
    std::string_view text, std::string* error) {
  JsonInputError jsonError;
  std::optional<json> parsed = ParseJsonInput(text, jsonError);
  if (!parsed) {
    Fail(error, "not valid JSON: " + jsonError.Message());
    return std::nullopt;
  }
  const json& doc = *parsed;
  if (!doc.is_object()) {
    Fail(error, std::string("expected a JSON object, found ") + doc.type_name());
    return std::nullopt;
  }
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [section, entries] : doc.items()) {
    if (section != kInts && section != kFloats && section != kStrings) {
      Fail(error, "unknown section \"" + section + "\"");
      return std::nullopt;
    }
    if (!entries.is_object()) {
      Fail(error, "section \"" + section + "\" is not an object");
      return std::nullopt;
    }
    for (const auto& [key, entry] : entries.items()) {
      Value value;
      if (section == kInts) {
        auto i = IntFromJson(entry);
        if (!i) {
          Fail(error, "\"" + key + "\" is not a 32-bit integer: " + entry.dump());
          return std::nullopt;
        }
        value = *i;
      } else if (section == kFloats) {
        auto f = FloatFromJson(entry);
        if (!f) {
          Fail(error, "\"" + key + "\" is not a float: " + entry.dump());
          return std::nullopt;
        }
        value = *f;
      } else {
        if (!entry.is_string()) {
          Fail(error, "\"" + key + "\" is not a string: " + entry.dump());
          return std::nullopt;
        }
        value = entry.get<std::string>();
      }
      // Keys are unique inside one parsed JSON object, so a failed emplace means that an earlier
      // section already used the key. The store holds one type per key and could not keep both.
      if (!values.emplace(key, std::move(value)).second) {
        Fail(error, "\"" + key + "\" appears in two sections");
        return std::nullopt;
      }
    }
  }
  return values;
}

void PreferencesStore::Load() {
  // A missing file is the normal first run: the store stays empty with nothing unsaved, so no file
  // appears until a value is set.
  if (!Exists(file_)) return;
  std::string error;
  std::optional<std::map<std::string, Value, std::less<>>> loaded = ReadPreferences(file_, &error);
  if (loaded) {
    values_ = std::move(*loaded);
    return;
  }

  // Copied because file_ may be cleared below, while the backup's path is still derived from the
  // original one.
  const fs::path original = file_;
  std::string message =
      "the preferences file " + original.string() + " cannot be read (" + error + ")";
  std::string moveError;
  fs::path aside = KeepAside(original, "unreadable", &moveError);
  if (aside.empty()) {
    // Writing would replace a file that may still hold the player's values.
    file_.clear();
    message += "; it cannot be moved aside either (" + moveError +
               "), so the preferences of this run are not written";
  } else {
    message += "; kept it as " + aside.filename().string();
  }

  const fs::path backup = BackupPath(original);
  // The backup is tried even when the main file could not be moved. The restored values then serve
  // this run only, since Save finds file_ empty and writes nothing.
  if (Exists(backup)) {
    std::string backupError;
    std::optional<std::map<std::string, Value, std::less<>>> restored =
        ReadPreferences(backup, &backupError);
    if (restored) {
      values_ = std::move(*restored);
      unsaved_ = true;  // so the file exists again after the first save
      Log::Warning(message + "; restored the preferences from " + backup.filename().string());
      return;
    }
    fs::path backupAside = KeepAside(backup, "unreadable", &moveError);
    message += "; the backup cannot be read either (" + backupError + ")";
    if (!backupAside.empty()) message += " and was kept as " + backupAside.filename().string();
  }
  Log::Warning(message + "; started with fresh preferences");
}

}  // namespace engine
