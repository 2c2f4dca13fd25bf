#pragma once

#include <vector>

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace deckrunner {

// Puts the old layout's pieces in place of the redesigned ones when the game plays the old layout
// (GameManager::ui_re_design off): each scene object is replaced by a new copy of its template,
// under the same parent, at the object's place, turn, scale and drawing order, and the object is
// destroyed. With the redesign on it does nothing. It acts once the start-up decision is final, so
// the layout is the one the rest of the session plays.
class UiVariantSwap : public engine::Component {
 public:
  struct Replacement {
    engine::Ref<engine::GameObject> sceneObject;
    ObjectTemplate replacement;
  };
  std::vector<Replacement> replacements;

  // Replaces every object now; an object already gone or a missing template is skipped.
  void SwapAll();

  void Start() override;

 private:
  engine::Routine SwapOnceDecided();
};

}  // namespace deckrunner
