/*
 * Combines the canvas groups that act on an object by walking from it up to the root; with no
 * groups the effect stays neutral.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
  Effect e;
  for (const GameObject* o = &object; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    bool stop = false;
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      // A disabled group neither counts nor stops the walk.
      if (!g->enabled()) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // The walk ends only after every enabled group on this object has counted. With alpha 0.5
      // here and 0.5 on the parent the result is 0.25, or 0.5 if this one ignores its parents.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
