/*
 * Turns the save records into ordered JSON by recursion: ToJson hands a record to VisitFields with
 * a JsonWriter, which calls ToJson again for each field.
 */
#include "core/save_json.h"

#include <type_traits>
#include <vector>

#include "core/save_fields.h"

namespace deckrunner {
namespace {

// Declared ahead because JsonWriter and ToJson call each other.
template <class T>
nlohmann::ordered_json ToJson(const T& value);

class JsonWriter {
 public:
  explicit JsonWriter(nlohmann::ordered_json& object) : object_(object) {}
  template <class T>
  void operator()(const char* name, const T& value) {
    object_[name] = ToJson(value);
  }

 private:
  nlohmann::ordered_json& object_;
};

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
  if constexpr (SaveRecord<T>) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    VisitFields(JsonWriter(object), value);
    return object;
  } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
    // vector<bool> can hand out proxy objects instead of bools, and ToJson would deduce the
    // proxy's type, so each item is converted to bool first.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (bool item : value) list.push_back(item);
    return list;
  } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : value) list.push_back(ToJson(item));
    return list;
  } else {
    return value;
  }
}

}  // namespace

nlohmann::ordered_json SaveToJson(const SaveData& save) {
  return ToJson(save);
}

}  // namespace deckrunner
