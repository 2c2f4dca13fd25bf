#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The order to draw a list in: sorted by a key, ties in list order (as a stable sort gives). The
// order of the last frame is kept and used again while it still sorts the new keys, so a scene
// whose order does not change is checked in one pass instead of sorted every frame.
class DrawOrder {
 public:
  // Keys compare with `before(a, b)`: whether key a is drawn before key b (a strict order).
  template <class Key, class Before>
  const std::vector<std::uint32_t>& Sort(const std::vector<Key>& keys, Before before) {
    auto earlier = [&](std::uint32_t a, std::uint32_t b) {
      if (before(keys[a], keys[b])) return true;
      if (before(keys[b], keys[a])) return false;
      return a < b;
    };
    bool valid = order_.size() == keys.size();
    for (std::size_t i = 1; valid && i < order_.size(); ++i)
      valid = earlier(order_[i - 1], order_[i]);
    if (!valid) {
      order_.resize(keys.size());
      for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
      std::stable_sort(order_.begin(), order_.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return before(keys[a], keys[b]); });
      ++sorts_;
    }
    return order_;
  }
  // How many times the order was sorted anew.
  std::uint64_t sorts() const { return sorts_; }

 private:
  std::vector<std::uint32_t> order_;
  std::uint64_t sorts_ = 0;
};

}  // namespace engine
