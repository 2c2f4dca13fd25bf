#pragma once

#include <cstddef>
#include <vector>

#include "cards/object_template.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The scenery's decorations, kept when the theme changes and handed out again when it comes
// back: a card that evolves and falls back between levels would otherwise build and tear down a
// few hundred objects each time. Put-away decorations wait, switched off, under a holder of
// their own; each is known by its theme and the item of the theme that made it.
class DecorationPool {
 public:
  // The item number of a theme's backdrop, beside its decorations 0, 1, ...
  static constexpr int kBackdrop = -1;

  // The decoration `item` of `theme`, made by `make` unless one put away in an earlier change is
  // waiting; under `parent` and switched on either way. Its position is the caller's to set.
  engine::GameObject& Take(engine::World& world, int theme, int item, const ObjectTemplate& make,
                           engine::Transform& parent);
  // Makes decorations of `item` of `theme` under `spares` (a switched-off holder) until `count`
  // of them wait there, so that showing the theme later takes them instead of building them.
  void Prepare(engine::World& world, int theme, int item, const ObjectTemplate& make,
               engine::Transform& spares, std::size_t count);
  // Makes room to hand out `most` decorations in one change without growing its lists.
  void Reserve(std::size_t most);
  // Marks everything handed out so far as outgoing; the next PutAwayOutgoing puts it away. The
  // decorations of the next change are taken in between, so that a change never hands back the
  // very objects it replaces.
  void BeginChange();
  // Moves the outgoing decorations under `spares` (a switched-off holder); those already gone
  // are forgotten.
  void PutAwayOutgoing(engine::Transform& spares);
  // Whether `object` is a decoration this pool handed out and has not put away.
  bool Owns(const engine::GameObject& object) const;
  // How many of the decorations waiting to be put away stand under `parent`.
  std::size_t OutgoingUnder(const engine::Transform& parent) const;

 private:
  struct Handed {
    int theme;
    int item;
    engine::Ref<engine::GameObject> object;
  };
  std::vector<engine::Ref<engine::GameObject>>& SparesOf(int theme, int item);

  std::vector<Handed> shown_;
  std::vector<Handed> outgoing_;
  // Put away, by theme and then by item.
  std::vector<std::vector<std::vector<engine::Ref<engine::GameObject>>>> spares_;
};

}  // namespace deckrunner
