#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;

// What each kind of component is to the interface (a graphic, a canvas group, a mask, a canvas),
// worked out once per concrete type: the interface asks it of every object it lays out, and a
// cast that fails costs far more than a lookup.
class ComponentKinds {
 public:
  static constexpr unsigned kGraphic = 1, kCanvasGroup = 2, kMask = 4, kCanvas = 8;
  unsigned Of(const Component& component);

 private:
  std::unordered_map<const std::type_info*, unsigned> kinds_;
};

}  // namespace engine
