/*
 * Reuses scenery objects across theme changes by moving them between three lists: shown, outgoing
 * and spare. A change runs BeginChange, then Take for the new scenery, then PutAwayOutgoing;
 * putting away first would let Take return the objects being replaced. Objects may be destroyed
 * while they are listed, so stale entries are skipped before an object is used.
 */
#include "runner/environment/decoration_pool.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace deckrunner {

// The backdrop, item -1, lands in slot 0 and decoration 0 in slot 1; a negative theme shares slot
// 0. The returned reference can dangle once a later call grows the same theme's list.
std::vector<engine::Ref<engine::GameObject>>& DecorationPool::SparesOf(int theme, int item) {
  const auto t = static_cast<std::size_t>(std::max(theme, 0));
  const auto i = static_cast<std::size_t>(std::max(item - kBackdrop, 0));
  if (spares_.size() <= t) spares_.resize(t + 1);
  auto& items = spares_[t];
  if (items.size() <= i) items.resize(i + 1);
  return items[i];
}

engine::GameObject& DecorationPool::Take(engine::World& world, int theme, int item,
                                         const ObjectTemplate& make, engine::Transform& parent) {
  auto& spares = SparesOf(theme, item);
  while (!spares.empty()) {
    engine::GameObject* spare = spares.back().get();
    spares.pop_back();
    if (!spare || spare->isDestroyed()) continue;
    // Switched on as a new one would be, whatever was done to it while it was on show.
    spare->SetActive(true);
    spare->transform().SetParent(&parent, false);
    shown_.push_back({theme, item, engine::Ref<engine::GameObject>(*spare)});
    return *spare;
  }
  engine::GameObject& made = make(world, &parent);
  shown_.push_back({theme, item, engine::Ref<engine::GameObject>(made)});
  return made;
}

void DecorationPool::Prepare(engine::World& world, int theme, int item, const ObjectTemplate& make,
                             engine::Transform& spares, std::size_t count) {
  if (!make) return;
  auto& waiting = SparesOf(theme, item);
  // Destroyed spares must not count: with a count of 5 and four waiting, one of them destroyed,
  // two are made.
  std::erase_if(waiting, [](const engine::Ref<engine::GameObject>& spare) {
    return !spare || spare->isDestroyed();
  });
  waiting.reserve(count);
  while (waiting.size() < count)
    waiting.push_back(engine::Ref<engine::GameObject>(make(world, &spares)));
}

void DecorationPool::Reserve(std::size_t most) {
  shown_.reserve(most);
  outgoing_.reserve(most);
}

void DecorationPool::BeginChange() {
  // Appended rather than assigned, so two changes in a row without a PutAwayOutgoing lose nothing.
  outgoing_.insert(outgoing_.end(), shown_.begin(), shown_.end());
  shown_.clear();
}

void DecorationPool::PutAwayOutgoing(engine::Transform& spares) {
  for (const Handed& handed : outgoing_) {
    engine::GameObject* object = handed.object.get();
    if (!object || object->isDestroyed()) continue;
    // The object itself is not switched off here; the switched-off holder hides it.
    object->transform().SetParent(&spares, false);
    SparesOf(handed.theme, handed.item).push_back(handed.object);
  }
  outgoing_.clear();
}

std::size_t DecorationPool::OutgoingUnder(const engine::Transform& parent) const {
  return static_cast<std::size_t>(
      std::count_if(outgoing_.begin(), outgoing_.end(), [&parent](const Handed& handed) {
        const engine::GameObject* object = handed.object.get();
        return object && !object->isDestroyed() && object->transform().parent() == &parent;
      }));
}

bool DecorationPool::Owns(const engine::GameObject& object) const {
  auto same = [&object](const Handed& handed) { return handed.object == &object; };
  return std::any_of(shown_.begin(), shown_.end(), same) ||
         std::any_of(outgoing_.begin(), outgoing_.end(), same);
}

}  // namespace deckrunner
