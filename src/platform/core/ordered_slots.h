#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Pointers kept in the order of their keys (an order the engine walks them in). Removing leaves
// a hole that Compact() closes later, so that removing many at once (a scene unloading) stays
// linear and a walk in progress keeps its places.
template <class Key, class T>
class OrderedSlots {
 public:
  void Insert(Key key, T* item) {
    if (slots_.empty() || slots_.back().key < key) {
      slots_.push_back({key, item});
      return;
    }
    auto at = Find(key);
    if (at != slots_.end() && at->key == key) {
      if (!at->item) --holes_;
      at->item = item;
      return;
    }
    slots_.insert(at, {key, item});
  }

  // Empties the slot of `key`; with `only`, just when it holds that item.
  void Remove(Key key, const T* only = nullptr) {
    auto at = Find(key);
    if (at == slots_.end() || !(at->key == key) || !at->item) return;
    if (only && at->item != only) return;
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

  std::size_t slotCount() const { return slots_.size(); }
  // The item in a slot, or nullptr for a hole.
  T* at(std::size_t slot) const { return slots_[slot].item; }
  void RemoveAt(std::size_t slot) {
    if (!slots_[slot].item) return;
    slots_[slot].item = nullptr;
    ++holes_;
  }
  std::size_t size() const { return slots_.size() - holes_; }

  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Slot& s : slots_)
      if (s.item) fn(s.item);
  }

 private:
  struct Slot {
    Key key;
    T* item;
  };
  typename std::vector<Slot>::iterator Find(const Key& key) {
    return std::lower_bound(slots_.begin(), slots_.end(), key,
                            [](const Slot& s, const Key& k) { return s.key < k; });
  }

  std::vector<Slot> slots_;
  std::size_t holes_ = 0;
};

}  // namespace engine
