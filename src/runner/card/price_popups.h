#pragma once

#include <string_view>
#include <vector>

#include "cards/object_template.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The "+$" / "-$" pop-ups that rise from the price tag. A pop-up whose time is over is put away,
// switched off under a holder of its own beside the tag's pop-ups, and shown again for a later
// change: every gate passed would otherwise build and destroy an object with its text and its
// animation.
class PricePopups {
 public:
  // Builds `count` pop-ups ahead and puts them away, so that the first changes of a run build
  // none.
  void Prepare(engine::World& world, const ObjectTemplate& make, engine::Transform& tag, int count);
  // Shows `text` in `colour` on `tag` until the game time `until`: a put-away pop-up when one is
  // waiting, else a new one made by `make`. Its animation starts from the beginning either way.
  engine::GameObject& Show(engine::World& world, const ObjectTemplate& make, engine::Transform& tag,
                           std::string_view text, engine::Color colour, float until);
  // Puts away the pop-ups shown until a time not after `now`.
  void PutAwayExpired(float now);

 private:
  struct Shown {
    engine::Ref<engine::GameObject> popup;
    float until;
  };
  engine::Transform& Spares(engine::World& world, engine::Transform& tag);
  void PutAway(engine::GameObject& popup);

  std::vector<Shown> shown_;
  std::vector<engine::Ref<engine::GameObject>> spares_;
  engine::Ref<engine::GameObject> holder_;
};

}  // namespace deckrunner
