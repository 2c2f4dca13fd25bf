#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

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

// The components one frame pass (Update, FixedUpdate, LateUpdate) calls, in call order. Removing
// leaves a hole that Compact() closes after the pass, so that removing many at once (a scene
// unloading) stays linear and a pass in progress keeps its places.
class PassList {
 public:
  void Insert(CallOrder key, Component* item) {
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

  void Remove(CallOrder key) {
    auto at = Find(key);
    if (at == slots_.end() || !(at->key == key) || !at->item) return;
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
  // The component in a slot, or nullptr for a hole.
  Component* at(std::size_t slot) const { return slots_[slot].item; }
  void RemoveAt(std::size_t slot) {
    if (!slots_[slot].item) return;
    slots_[slot].item = nullptr;
    ++holes_;
  }
  std::size_t size() const { return slots_.size() - holes_; }

 private:
  struct Slot {
    CallOrder key;
    Component* item;
  };
  std::vector<Slot>::iterator Find(CallOrder key) {
    return std::lower_bound(slots_.begin(), slots_.end(), key,
                            [](const Slot& s, const CallOrder& k) { return s.key < k; });
  }

  std::vector<Slot> slots_;
  std::size_t holes_ = 0;
};

}  // namespace engine
