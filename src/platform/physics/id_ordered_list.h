#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Pointers kept in the order of their registration ids, which is the order the physics world
// works in. Removing leaves a hole that Compact() closes later, so that removing many at once (a
// scene unloading) stays linear.
template <class T>
class IdOrderedList {
 public:
  void Insert(std::uint32_t id, T* item) {
    if (slots_.empty() || slots_.back().id < id) {
      slots_.push_back({id, item});
      return;
    }
    auto at = Find(id);
    if (at != slots_.end() && at->id == id) {
      if (!at->item) --holes_;
      at->item = item;
      return;
    }
    slots_.insert(at, {id, item});
  }

  void Remove(std::uint32_t id, const T* item) {
    auto at = Find(id);
    if (at == slots_.end() || at->id != id || at->item != item) return;
    at->item = nullptr;
    ++holes_;
  }

  void Compact() {
    if (holes_ == 0) return;
    slots_.erase(
        std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.item; }),
        slots_.end());
    holes_ = 0;
  }

  std::size_t size() const { return slots_.size() - holes_; }

  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Slot& s : slots_)
      if (s.item) fn(s.item);
  }

 private:
  struct Slot {
    std::uint32_t id;
    T* item;
  };
  typename std::vector<Slot>::iterator Find(std::uint32_t id) {
    return std::lower_bound(slots_.begin(), slots_.end(), id,
                            [](const Slot& s, std::uint32_t key) { return s.id < key; });
  }

  std::vector<Slot> slots_;
  std::size_t holes_ = 0;
};

}  // namespace engine
