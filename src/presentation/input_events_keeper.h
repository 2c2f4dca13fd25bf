#pragma once

#include "platform/core/component.h"

namespace deckrunner {

// Keeps one interface event system: on its first frame every other active event system's object
// is switched off, and the one on this object stays.
class InputEventsKeeper : public engine::Component {
 public:
  void Start() override;
};

}  // namespace deckrunner
