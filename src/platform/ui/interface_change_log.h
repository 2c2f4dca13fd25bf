#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world_module.h"

namespace engine {

class GameObject;
class RectTransform;

// The last rectangles whose values changed, each with the interface version its change led to, so
// that a laid-out interface can tell when everything it missed was a rectangle moving or resizing
// and lay out again only the branches those changes reach. It keeps a short window of changes:
// anything older, or any other kind of change in between, asks for a whole new layout.
class InterfaceChangeLog : public WorldModule {
 public:
  using WorldModule::WorldModule;

  void Note(const RectTransform& rect, std::uint64_t version);
  // The objects whose rectangles changed after `since` up to `now`, when those changes are all
  // that happened in between; false when anything else changed too, or too much to keep.
  bool OnlyRectanglesSince(std::uint64_t since, std::uint64_t now,
                           std::vector<const GameObject*>& changed) const;

 private:
  struct Entry {
    std::uint64_t version = 0;
    Ref<const RectTransform> rect;
  };
  static constexpr std::size_t kKept = 64;
  std::array<Entry, kKept> entries_;
  std::size_t next_ = 0;
};

}  // namespace engine
