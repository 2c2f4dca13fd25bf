#pragma once

#include <cstdint>

#include "platform/core/ordered_slots.h"

namespace engine {

class Component;

// Where a component stands in the order the world calls components in: its object's creation
// number, then its own attach number, which is the order of the object list and of each object's
// component list.
struct CallOrder {
  std::uint64_t object = 0;
  std::uint64_t component = 0;
  bool operator<(const CallOrder& o) const {
    return object != o.object ? object < o.object : component < o.component;
  }
  bool operator==(const CallOrder& o) const = default;
};

// The components one frame pass (Update, FixedUpdate, LateUpdate) calls, in call order; holes
// left by removals are closed after the pass.
using PassList = OrderedSlots<CallOrder, Component>;

}  // namespace engine
