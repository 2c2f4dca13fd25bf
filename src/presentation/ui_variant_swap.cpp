/*
 * Waits from Start until the settings are decided, then swaps each listed object for a copy of its
 * old-layout template when the redesign is off. The copy takes the original's place while that
 * still exists, and the original is destroyed after. With no GameManager the routine swaps
 * nothing.
 */
#include "presentation/ui_variant_swap.h"

#include "core/game_manager.h"
#include "core/varfold.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace deckrunner {
namespace {

// Without a Varfold there is nothing to wait for, so the routine goes on.
bool SettingsDecided() {
  const Varfold* varfold = Varfold::instance.get();
  return !varfold || varfold->hasInitialized;
}

// An interface element takes the original's place in the parent's rectangle and keeps its own
// size; anything else takes its place and turn in the world.
void TakePlace(engine::GameObject& copy, const engine::GameObject& original) {
  const engine::Transform& from = original.transform();
  engine::Transform& to = copy.transform();
  const auto* fromRect = original.GetComponent<engine::RectTransform>();
  auto* toRect = copy.GetComponent<engine::RectTransform>();
  // Anchors and pivot are copied along with anchoredPosition, which is measured from them and
  // would mean another place without them.
  if (fromRect && toRect) {
    toRect->anchorMin = fromRect->anchorMin;
    toRect->anchorMax = fromRect->anchorMax;
    toRect->pivot = fromRect->pivot;
    toRect->anchoredPosition = fromRect->anchoredPosition;
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
  } else {
    to.SetPosition(from.position());
    to.SetRotation(from.rotation());
  }
  to.SetLocalScale(from.localScale());
  to.SetSiblingIndex(from.GetSiblingIndex());
  copy.SetActive(original.activeSelf());
}

}  // namespace

void UiVariantSwap::Start() {
  StartRoutine(SwapOnceDecided());
}

engine::Routine UiVariantSwap::SwapOnceDecided() {
  co_await engine::WaitUntil{&SettingsDecided};
  const GameManager* game = GameManager::instance.get();
  if (game && !game->ui_re_design) SwapAll();
}

void UiVariantSwap::SwapAll() {
  for (Replacement& pair : replacements) {
    engine::GameObject* original = pair.sceneObject.get();
    if (!original || !pair.replacement) continue;
    engine::GameObject& copy = pair.replacement(world(), original->transform().parent());
    TakePlace(copy, *original);
    world().Destroy(*original);
    // The entry now names the copy, so another SwapAll would replace that copy too, not skip the
    // entry.
    pair.sceneObject = copy;
  }
}

}  // namespace deckrunner
