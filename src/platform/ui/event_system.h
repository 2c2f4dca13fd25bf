#pragma once

#include "platform/core/component.h"

namespace engine {

// Marks the object that routes touches to the interface. The interface needs exactly one: a scene
// piece that brings its own makes a second, which routes nothing more and is reported once when it
// comes on while another is active.
class EventSystem : public Component {
 public:
  void OnEnable() override;
};

}  // namespace engine
