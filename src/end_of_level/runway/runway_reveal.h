#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
}  // namespace engine

namespace deckrunner {

class EolMultiplierSpawner;

// A trigger volume before the end zone: the runway behind the zone is drawn from the moment the
// runner card comes through it.
class RunwayReveal : public engine::Component {
 public:
  engine::Ref<EolMultiplierSpawner> runway;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace deckrunner
