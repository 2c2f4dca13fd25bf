/*
 * Shows and hides the settings panel by switching its object on and off; the label and switch
 * updates run from the enable and disable callbacks.
 */
#include "presentation/settings_panel.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace deckrunner {

void SettingsPanel::Open() {
  gameObject().SetActive(true);
}

void SettingsPanel::Close() {
  gameObject().SetActive(false);
}

void SettingsPanel::OnEnable() {
  if (engine::RectTransform* label = versionLabel.get()) {
    engine::Transform& labelTransform = label->transform();
    labelTransform.SetParent(&transform(), false);
    // With both anchors at the parent's bottom-left corner and the pivot in the middle,
    // anchoredPosition is the offset from that corner to the label's centre.
    label->anchorMin = label->anchorMax = {0, 0};
    label->pivot = {0.5f, 0.5f};
    label->anchoredPosition = versionLabelPosition;
    labelTransform.SetLocalPosition({0, 0, 0});
    labelTransform.SetLocalScale({1, 1, 1});
  }
  // The switches change the game state only when it differs, so this shows without flipping.
  if (const GameManager* game = GameManager::instance.get()) {
    if (soundToggle) soundToggle->SetIsOn(game->IsSoundOn());
    if (hapticToggle) hapticToggle->SetIsOn(game->IsHapticOn());
  }
}

// The label stays parented here at zero scale; the next OnEnable sets it back to 1.
void SettingsPanel::OnDisable() {
  if (engine::RectTransform* label = versionLabel.get())
    label->transform().SetLocalScale({0, 0, 0});
}

}  // namespace deckrunner
