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
    if (keys_.empty() || keys_.back() < key) {
      keys_.push_back(key);
      items_.push_back(item);
      return;
    }
    const std::size_t at = Find(key);
    if (at < keys_.size() && keys_[at] == key) {
      if (!items_[at]) --holes_;
      items_[at] = item;
      return;
    }
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), key);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
  }

  // Empties the slot of `key`; with `only`, just when it holds that item.
  void Remove(Key key, const T* only = nullptr) {
    const std::size_t at = Find(key);
    if (at == keys_.size() || !(keys_[at] == key) || !items_[at]) return;
    if (only && items_[at] != only) return;
    items_[at] = nullptr;
    ++holes_;
  }

  void Compact() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i]) continue;
      keys_[kept] = keys_[i];
      items_[kept] = items_[i];
      ++kept;
    }
    keys_.resize(kept);
    items_.resize(kept);
    holes_ = 0;
  }

  std::size_t slotCount() const { return items_.size(); }
  // The item in a slot, or nullptr for a hole.
  T* at(std::size_t slot) const { return items_[slot]; }
  void RemoveAt(std::size_t slot) {
    if (!items_[slot]) return;
    items_[slot] = nullptr;
    ++holes_;
  }
  std::size_t size() const { return items_.size() - holes_; }

  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (T* item : items_)
      if (item) fn(item);
  }

 private:
  std::size_t Find(const Key& key) const {
    return static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), key) -
                                    keys_.begin());
  }

  // Keys and items apart: a walk reads only the items, packed close together.
  std::vector<Key> keys_;
  std::vector<T*> items_;
  std::size_t holes_ = 0;
};

}  // namespace engine
