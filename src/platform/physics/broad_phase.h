#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/shapes.h"

namespace engine {

struct BroadPhaseEntry {
  Bounds bounds;
  // Carried by a body; two entries that do not move never pair.
  bool moving = false;
};

using BroadPhasePair = std::pair<std::uint32_t, std::uint32_t>;

// Sort-and-sweep over world boxes along the axis where they spread most. Entries that do not move
// are only ever compared with moving ones, so a long course of static gates costs nothing against
// itself. The sorted order is kept between steps: things move little from one step to the next,
// so re-sorting it is close to linear.
class SweepAndPrune {
 public:
  // Index pairs (first < second) of entries whose boxes overlap, in ascending order.
  void FindPairs(const std::vector<BroadPhaseEntry>& entries, std::vector<BroadPhasePair>& out);

 private:
  void Sort(const std::vector<BroadPhaseEntry>& entries);

  int axis_ = -1;
  std::vector<float> starts_;
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> activeStatic_;
  std::vector<std::uint32_t> activeMoving_;
};

}  // namespace engine
