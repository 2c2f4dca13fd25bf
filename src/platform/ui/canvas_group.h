#pragma once

#include "platform/core/component.h"

namespace engine {

class GameObject;

// Opacity and interaction switch for an element and everything under it. Nested groups multiply
// their alpha and combine interactable and blocksRaycasts with AND, up to a group that ignores its
// parents.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups on this object and its parents add up to.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject& object);
};

}  // namespace engine
