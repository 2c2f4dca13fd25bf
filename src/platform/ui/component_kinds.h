#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace engine {

class Component;

// What each kind of component is to the interface (a graphic, a canvas group, a mask, a canvas, a
// rectangle), worked out once per concrete type: the interface asks it of every object it lays
// out, and a cast that fails costs far more than a lookup. The first few types seen, which an
// interface is mostly made of, are found in a short list before the map.
class ComponentKinds {
 public:
  static constexpr unsigned kGraphic = 1, kCanvasGroup = 2, kMask = 4, kCanvas = 8,
                            kRectTransform = 16, kImage = 32, kText = 64;
  unsigned Of(const Component& component);

 private:
  std::array<std::pair<const std::type_info*, unsigned>, 8> first_{};
  std::size_t firstCount_ = 0;
  std::unordered_map<const std::type_info*, unsigned> kinds_;
};

}  // namespace engine
