#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

// A tappable element that raises onClick when pressed and released over it while interactable.
class Button : public Selectable {
 public:
  Event<> onClick;

  void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace engine
