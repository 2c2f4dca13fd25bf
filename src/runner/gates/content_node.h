#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_content_loader.h"
#include "platform/core/math.h"

namespace deckrunner {

// Thrown while a content file of the runner's course pieces is read; the loaders turn it into
// their error value, so it never leaves them.
struct ContentFailure {
  CardContentError error;
};

// A place in one JSON content document: the file, the path of keys and indices to it, and the
// value there. Every reader names that place when it rejects a value.
class ContentNode {
 public:
  ContentNode(std::string file, std::string path, const nlohmann::json& value)
      : file_(std::move(file)), path_(std::move(path)), value_(&value) {}

  [[noreturn]] void Fail(const std::string& problem) const;

  ContentNode Field(const std::string& key) const;
  bool Has(const std::string& key) const;
  // Rejects any field not in `known`, so that a misspelt field is not silently ignored.
  void OnlyFields(std::initializer_list<std::string_view> known) const;
  std::vector<ContentNode> Items() const;

  std::string Text() const;
  bool Bool() const;
  int Int() const;
  float Number() const;
  // A number in [minimum, maximum].
  float Number(float minimum, float maximum) const;
  // #rrggbb or #rrggbbaa.
  engine::Color Colour() const;
  // [x, y, z].
  engine::Vec3 Vector() const;

 private:
  ContentNode Child(const std::string& key, const nlohmann::json& v) const;

  std::string file_;
  std::string path_;
  const nlohmann::json* value_;
};

// The whole document of a content file; a missing file or broken JSON is a ContentFailure.
nlohmann::json ReadContentJson(const std::filesystem::path& path);

}  // namespace deckrunner
