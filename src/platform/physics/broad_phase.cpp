/*
 * Walks the boxes in order of their start along one axis and tests each only against earlier boxes
 * that have not ended yet. FindPairs calls Sort first, which settles axis_ and leaves starts_ and
 * order_ matching the entries, and the sweep then relies on those starts rising. The order and the
 * axis carry over to the next call.
 */
#include "platform/physics/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The axis along which the boxes' centres spread most; the current one is kept unless another is
// clearly better, so that the kept order stays useful.
int SpreadAxis(const std::vector<BroadPhaseEntry>& entries, int current) {
  Vec3 sum, sumSquares;
  for (const auto& e : entries) {
    Vec3 c = e.bounds.center();
    sum += c;
    sumSquares += Scale(c, c);
  }
  float n = static_cast<float>(entries.size());
  Vec3 mean = sum / n;
  Vec3 variance = sumSquares / n - Scale(mean, mean);
  int best =
      variance.x >= variance.y && variance.x >= variance.z ? 0 : (variance.y >= variance.z ? 1 : 2);
  // With a variance of 10 on the current axis, a best of 12 keeps it (12 < 12.5) and a best of 13
  // replaces it.
  if (current >= 0 && variance[best] < variance[current] * 1.25f) return current;
  return best;
}

}  // namespace

void SweepAndPrune::FindPairs(const std::vector<BroadPhaseEntry>& entries,
                              std::vector<BroadPhasePair>& out) {
  out.clear();
  if (entries.size() < 2) return;
  Sort(entries);
  const int axis = axis_;
  activeStatic_.clear();
  activeMoving_.clear();
  auto prune = [&](std::vector<std::uint32_t>& active, float start) {
    // Starts only rise, so a box that ended before this start cannot meet a later one either. One
    // ending exactly at it stays, and Intersects decides.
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
    float start = starts_[i];
    prune(activeMoving_, start);
    pairWith(i, activeMoving_);
    if (e.moving) {
      prune(activeStatic_, start);
      pairWith(i, activeStatic_);
      // Added only after the tests, so an entry is not paired with itself.
      activeMoving_.push_back(i);
    } else {
      activeStatic_.push_back(i);
    }
  }
  std::sort(out.begin(), out.end());
}

void SweepAndPrune::Sort(const std::vector<BroadPhaseEntry>& entries) {
  int axis = SpreadAxis(entries, axis_);
  starts_.resize(entries.size());
  // A box with a broken (NaN) position sorts last; it overlaps nothing anyway.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    float start = entries[i].bounds.min[axis];
    starts_[i] = std::isnan(start) ? std::numeric_limits<float>::infinity() : start;
  }
  auto before = [&](std::uint32_t a, std::uint32_t b) {
    // The index breaks ties, so both ways of sorting give the same order.
    return starts_[a] != starts_[b] ? starts_[a] < starts_[b] : a < b;
  };
  if (axis == axis_ && order_.size() == entries.size()) {
    // Insertion sort of last step's order, unless it turns out to be far from sorted.
    std::size_t budget = 8 * order_.size() + 64;
    bool sorted = true;
    for (std::size_t i = 1; i < order_.size() && sorted; ++i) {
      std::uint32_t item = order_[i];
      std::size_t j = i;
      for (; j > 0 && before(item, order_[j - 1]); --j) {
        order_[j] = order_[j - 1];
        if (--budget == 0) {
          sorted = false;
          break;
        }
      }
      // After the budget runs out, j is still the slot just copied over and its left neighbour
      // keeps that value, so order_ holds each index once for the full sort.
      order_[j] = item;
    }
    if (sorted) return;
  } else {
    order_.resize(entries.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  }
  axis_ = axis;
  std::sort(order_.begin(), order_.end(), before);
}

}  // namespace engine
