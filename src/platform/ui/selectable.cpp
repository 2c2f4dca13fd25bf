/*
 * Derives a widget's usability and tint from its own switches, its object and its canvas groups.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

Color Selectable::stateColor() const {
  // Tested before pressed_, so a held widget that stops being interactable shows the disabled
  // colour.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

Graphic* Selectable::resolvedTargetGraphic() const {
  if (Graphic* g = targetGraphic.value().get()) return g;
  return GetComponent<Graphic>();
}

}  // namespace engine
