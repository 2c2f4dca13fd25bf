#include "platform/physics/broad_phase.h"

#include <algorithm>

namespace engine {

namespace {

int SpreadAxis(const std::vector<BroadPhaseEntry>& entries) {
  Vec3 sum, sumSquares;
  for (const auto& e : entries) {
    Vec3 c = e.bounds.center();
    sum += c;
    sumSquares += Scale(c, c);
  }
  float n = static_cast<float>(entries.size());
  Vec3 mean = sum / n;
  Vec3 variance = sumSquares / n - Scale(mean, mean);
  return variance.x >= variance.y && variance.x >= variance.z ? 0
                                                              : (variance.y >= variance.z ? 1 : 2);
}

}  // namespace

void SweepAndPrune::FindPairs(const std::vector<BroadPhaseEntry>& entries,
                              std::vector<BroadPhasePair>& out) {
  out.clear();
  if (entries.size() < 2) return;
  int axis = SpreadAxis(entries);
  order_.resize(entries.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    float ma = entries[a].bounds.min[axis], mb = entries[b].bounds.min[axis];
    return ma != mb ? ma < mb : a < b;
  });
  activeStatic_.clear();
  activeMoving_.clear();
  auto prune = [&](std::vector<std::uint32_t>& active, float start) {
    active.erase(
        std::remove_if(active.begin(), active.end(),
                       [&](std::uint32_t k) { return entries[k].bounds.max[axis] < start; }),
        active.end());
  };
  auto pairWith = [&](std::uint32_t i, const std::vector<std::uint32_t>& active) {
    for (std::uint32_t k : active)
      if (entries[i].bounds.Intersects(entries[k].bounds))
        out.emplace_back(std::min(i, k), std::max(i, k));
  };
  for (std::uint32_t i : order_) {
    const BroadPhaseEntry& e = entries[i];
    float start = e.bounds.min[axis];
    prune(activeMoving_, start);
    pairWith(i, activeMoving_);
    if (e.moving) {
      prune(activeStatic_, start);
      pairWith(i, activeStatic_);
      activeMoving_.push_back(i);
    } else {
      activeStatic_.push_back(i);
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace engine
