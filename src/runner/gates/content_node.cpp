/*
 * Reads JSON content strictly, so that a wrong value stops the load with the file and place that
 * caused it. ReadContentJson gives the whole document; a node wraps one value in it, and Field and
 * Items step down to further nodes with longer paths. The typed readers check before they convert,
 * and a failed check throws, so the code after it can rely on the value. Nodes only point at their
 * value, so the document must outlive them.
 */
#include "runner/gates/content_node.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>

#include "platform/storage/file_io.h"
#include "platform/storage/json_input.h"

namespace deckrunner {

using nlohmann::json;

void ContentNode::Fail(const std::string& problem) const {
  throw ContentFailure{{file_, path_.empty() ? "(top level)" : path_, problem}};
}

// Under the top level the key stands alone, below that a dot joins it: "gates", then
// "gates.width".
ContentNode ContentNode::Child(const std::string& key, const json& v) const {
  return ContentNode(file_, path_.empty() ? key : path_ + "." + key, v);
}

ContentNode ContentNode::Field(const std::string& key) const {
  if (!value_->is_object()) Fail("must be an object");
  auto it = value_->find(key);
  // The field has no value to wrap, so the parent's stands in; the child is made just to name the
  // full path in the error.
  if (it == value_->end()) Child(key, *value_).Fail("is missing");
  return Child(key, *it);
}

// Does not throw on a value that is not an object, so it can be asked before Field for an optional
// entry.
bool ContentNode::Has(const std::string& key) const {
  return value_->is_object() && value_->contains(key);
}

void ContentNode::OnlyFields(std::initializer_list<std::string_view> known) const {
  if (!value_->is_object()) Fail("must be an object");
  for (const auto& [key, v] : value_->items()) {
    bool found = false;
    for (auto k : known) found = found || k == key;
    if (!found) Child(key, v).Fail("is not a known field");
  }
}

std::vector<ContentNode> ContentNode::Items() const {
  if (!value_->is_array()) Fail("must be a list");
  std::vector<ContentNode> out;
  // Items of "gates" are named "gates[0]", "gates[1]" and so on, in document order.
  for (std::size_t i = 0; i < value_->size(); ++i)
    out.emplace_back(file_, path_ + "[" + std::to_string(i) + "]", (*value_)[i]);
  return out;
}

std::string ContentNode::Text() const {
  if (!value_->is_string()) Fail("must be a text");
  std::string s = value_->get<std::string>();
  if (s.empty()) Fail("must not be empty");
  return s;
}

bool ContentNode::Bool() const {
  if (!value_->is_boolean()) Fail("must be true or false");
  return value_->get<bool>();
}

int ContentNode::Int() const {
  // A number written with a fraction, even 2.0, is not an integer to the JSON library and is
  // rejected.
  if (!value_->is_number_integer()) Fail("must be a whole number");
  // Read as 64 bits first, so that 3000000000 is seen whole and rejected instead of wrapping when
  // narrowed.
  auto v = value_->get<std::int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) Fail("is out of range");
  return static_cast<int>(v);
}

float ContentNode::Number() const {
  if (!value_->is_number()) Fail("must be a number");
  double d = value_->get<double>();
  // The limit lies just below the largest float, about 3.4e38, so the cast cannot overflow.
  if (!std::isfinite(d) || std::abs(d) > 3.0e38) Fail("must be a finite number");
  return static_cast<float>(d);
}

float ContentNode::Number(float minimum, float maximum) const {
  float v = Number();
  if (v < minimum || v > maximum) {
    std::ostringstream range;
    range << "must be from " << minimum << " to " << maximum;
    Fail(range.str());
  }
  return v;
}

engine::Color ContentNode::Colour() const {
  // A value that is not a text fails the length check below and gets the same message as a
  // malformed colour.
  const std::string s = value_->is_string() ? value_->get<std::string>() : std::string{};
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
    Fail("must be a colour written #rrggbb or #rrggbbaa");
  // Alpha keeps its 1 when only six digits follow: "#ff8000" gives 1, about 0.5, 0 and 1.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    const int hi = hex(s[i]), lo = hex(s[i + 1]);
    if (hi < 0 || lo < 0) Fail("must be a colour written #rrggbb or #rrggbbaa");
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Vec3 ContentNode::Vector() const {
  if (!value_->is_array() || value_->size() != 3) Fail("must be a list of three numbers [x, y, z]");
  auto items = Items();
  return {items[0].Number(), items[1].Number(), items[2].Number()};
}

json ReadContentJson(const std::filesystem::path& path) {
  // Content files are a few kilobytes; one near this size is a mistake.
  constexpr std::size_t kLargestFile = 4 * engine::kMebibyte;
  std::string text;
  std::string problem;
  if (!engine::ReadRegularFile(path, kLargestFile, text, problem))
    throw ContentFailure{{path.string(), "(file)", "cannot be read: " + problem}};
  engine::JsonInputError error;
  std::optional<json> doc = engine::ParseJsonInput(text, error);
  if (!doc)
    throw ContentFailure{
        {path.string(),
         "line " + std::to_string(error.line) + ", column " + std::to_string(error.column),
         "is not valid JSON (" + error.reason + ")"}};
  return std::move(*doc);
}

}  // namespace deckrunner
