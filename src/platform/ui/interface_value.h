#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// Tells the world of the component, once it is on an object, that the interface is out of date.
void NoteInterfaceChange(const Component& owner);

// A value of an interface component (a RectTransform's anchors, a widget's target) that the game
// sets directly: setting it to something new tells the world's interface version, so the laid-out
// interface is worked out again only after a change, while reads stay those of a plain value.
template <class T>
class InterfaceValue {
 public:
  InterfaceValue(Component& owner, T value) : owner_(&owner), value_(std::move(value)) {}
  InterfaceValue(const InterfaceValue&) = delete;
  InterfaceValue& operator=(const InterfaceValue& other) { return *this = other.value_; }
  InterfaceValue& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      NoteInterfaceChange(*owner_);
    }
    return *this;
  }
  operator const T&() const { return value_; }
  const T& value() const { return value_; }

 private:
  Component* owner_;
  T value_;
};

// Words read as a plain string does for the common questions; anything else reads value().
template <>
class InterfaceValue<std::string> {
 public:
  InterfaceValue(Component& owner, std::string value) : owner_(&owner), value_(std::move(value)) {}
  InterfaceValue(const InterfaceValue&) = delete;
  InterfaceValue& operator=(const InterfaceValue& other) { return *this = other.value_; }
  InterfaceValue& operator=(std::string_view value) {
    if (value_ != value) {
      value_ = value;
      NoteInterfaceChange(*owner_);
    }
    return *this;
  }
  InterfaceValue& operator=(const std::string& value) { return *this = std::string_view(value); }
  InterfaceValue& operator=(std::string&& value) {
    if (value_ != value) {
      value_ = std::move(value);
      NoteInterfaceChange(*owner_);
    }
    return *this;
  }
  InterfaceValue& operator=(const char* value) { return *this = std::string_view(value); }
  InterfaceValue& operator+=(std::string_view more) { return *this = value_ + std::string(more); }

  operator const std::string&() const { return value_; }
  operator std::string_view() const { return value_; }
  const std::string& value() const { return value_; }
  bool empty() const { return value_.empty(); }
  std::size_t size() const { return value_.size(); }
  std::size_t length() const { return value_.length(); }
  const char* c_str() const { return value_.c_str(); }
  std::string substr(std::size_t pos = 0, std::size_t count = std::string::npos) const {
    return value_.substr(pos, count);
  }
  std::size_t find(std::string_view what, std::size_t pos = 0) const {
    return value_.find(what, pos);
  }
  char operator[](std::size_t i) const { return value_[i]; }
  std::string::const_iterator begin() const { return value_.begin(); }
  std::string::const_iterator end() const { return value_.end(); }
  friend bool operator==(const InterfaceValue& a, std::string_view b) { return a.value_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const InterfaceValue& v) {
    return out << v.value_;
  }

 private:
  Component* owner_;
  std::string value_;
};

// A vector reads its parts as a plain vector does (anchoredPosition.x); a part is set with SetX or
// SetY, so that the change is heard.
template <>
class InterfaceValue<Vec2> {
 public:
  InterfaceValue(Component& owner, Vec2 value) : owner_(&owner), value_(value) {}
  InterfaceValue(const InterfaceValue&) = delete;
  InterfaceValue& operator=(const InterfaceValue& other) { return *this = other.value_; }
  InterfaceValue& operator=(const Vec2& value) {
    // Bit for bit, so that a zero turning into a negative zero is heard too.
    if (std::bit_cast<std::uint32_t>(value.x) != std::bit_cast<std::uint32_t>(value_.x) ||
        std::bit_cast<std::uint32_t>(value.y) != std::bit_cast<std::uint32_t>(value_.y)) {
      value_ = value;
      NoteInterfaceChange(*owner_);
    }
    return *this;
  }
  InterfaceValue& operator+=(Vec2 d) { return *this = value_ + d; }
  InterfaceValue& operator-=(Vec2 d) { return *this = value_ - d; }
  void SetX(float v) { *this = Vec2{v, value_.y}; }
  void SetY(float v) { *this = Vec2{value_.x, v}; }

  operator const Vec2&() const { return value_; }
  const Vec2& value() const { return value_; }
  Vec2 operator+(Vec2 o) const { return value_ + o; }
  Vec2 operator-(Vec2 o) const { return value_ - o; }
  Vec2 operator*(float s) const { return value_ * s; }
  Vec2 operator/(float s) const { return value_ / s; }
  float Length() const { return value_.Length(); }

 private:
  Component* owner_;
  Vec2 value_;

 public:
  const float& x = value_.x;
  const float& y = value_.y;
};

}  // namespace engine
