#pragma once

#include "platform/core/component.h"

namespace deckrunner {

// A trigger volume on a jump obstacle: the hand carrying the card that enters it jumps.
class JumpTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace deckrunner
