/*
 * Works out the state of one skin in the menu and passes it on to the panel beside it.
 * ComputeState derives the state from the equipped number, the level and the owned flags, and
 * ChooseSkinButton uses it to pick the panel area to show. A click also selects the skin and
 * previews it, while ChooseSkin equips it, saves and starts the routine that puts it on.
 */
#include "skins/skin_button.h"

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "skins/player_skins.h"
#include "skins/skin_state_panel.h"

namespace deckrunner {

std::string_view ButtonStateName(SkinButton::ButtonState state) {
  switch (state) {
    case SkinButton::ButtonState::Equipped:
      return "Equipped";
    case SkinButton::ButtonState::UnEquipped:
      return "UnEquipped";
    case SkinButton::ButtonState::RvLocked:
      return "RvLocked";
    case SkinButton::ButtonState::LevelLocked:
      return "LevelLocked";
  }
  return "Unknown";
}

void SkinButton::Awake() {
  if (skinButton) {
    skinButton->onClick.Add([self = engine::Ref<SkinButton>(*this)] {
      if (self) self->ChooseSkinButton(true);
    });
  }
}

void SkinButton::Start() {
  // A negative number turns into a huge unsigned value in this comparison, so it fails the check
  // instead of indexing the list.
  if (skinImage && static_cast<std::size_t>(skinNumber) < skinImages.size())
    skinImage->sprite = skinImages[static_cast<std::size_t>(skinNumber)];
  if (skinNameText) skinNameText->SetText(skinName);
  ComputeState();
}

bool SkinButton::Owned() const {
  const PlayerSkins* skins = PlayerSkins::instance.get();
  // Without PlayerSkins there are no flags to read, so only the default skin counts as owned.
  if (!skins) return skinNumber == 0;
  const std::vector<bool>& locks = skins->Locks(skinType);
  return skinNumber >= 0 && static_cast<std::size_t>(skinNumber) < locks.size() &&
         locks[static_cast<std::size_t>(skinNumber)];
}

SkinButton::ButtonState SkinButton::ComputeState() {
  const GameManager* game = GameManager::instance.get();
  const PlayerSkins* skins = PlayerSkins::instance.get();
  const int equipped = skins ? skins->EquippedNumber(skinType) : 0;
  // The order decides the result: equipped wins over the level, and the level wins over ownership.
  // At level 5, a skin that requires level 8 is LevelLocked even if owned, unless it is equipped.
  if (equipped == skinNumber)
    buttonState = ButtonState::Equipped;
  else if (game && game->levelNo < skinLevelRequired)
    buttonState = ButtonState::LevelLocked;
  else if (Owned())
    buttonState = ButtonState::UnEquipped;
  else
    buttonState = ButtonState::RvLocked;
  const bool locked =
      buttonState == ButtonState::LevelLocked || buttonState == ButtonState::RvLocked;
  if (lockImage) lockImage->SetActive(locked);
  // The background is set on the first call only; later calls update the state and the lock image
  // but leave the colour alone.
  if (!hasStarted) {
    hasStarted = true;
    SetBackground(buttonState == ButtonState::Equipped      ? 0
                  : buttonState == ButtonState::LevelLocked ? 2
                                                            : 1);
  }
  return buttonState;
}

void SkinButton::SetBackground(int index) {
  if (background && index >= 0 && static_cast<std::size_t>(index) < buttonStateImages.size())
    background->color = buttonStateImages[static_cast<std::size_t>(index)];
}

// The state is computed afresh first, because the level, the equipped skin or the owned flags may
// have changed since the last look. isButton tells a real press from a refresh made by code.
void SkinButton::ChooseSkinButton(bool isButton) {
  ComputeState();
  SkinStatePanel* panel = skinStatePanel.get();
  if (!panel) return;
  switch (buttonState) {
    case ButtonState::Equipped:
      panel->ShowArea(panel->equippedText);
      break;
    case ButtonState::UnEquipped:
      panel->ShowArea(panel->equipButton);
      break;
    case ButtonState::RvLocked:
      panel->ShowArea(panel->buyPanel);
      // Set here even for a refresh by code, so the buy area stands for this locked skin.
      panel->skinNumber = skinNumber;
      if (panel->rvUnlockButton) panel->rvUnlockButton->SetActive(canUnlockWithRV);
      break;
    case ButtonState::LevelLocked:
      panel->ShowArea(panel->reachLevelText);
      if (panel->reachLevelLabel)
        panel->reachLevelLabel->SetText("- " + std::to_string(skinLevelRequired));
      break;
  }
  // A refresh ends here: the price, the button colours and the preview change only on a real
  // press.
  if (!isButton) return;
  panel->skinNumber = skinNumber;
  panel->skinGemsPrice = skinGemsPrice;
  panel->UpdateButtonsColor();
  if (PlayerSkins* skins = PlayerSkins::instance.get())
    skins->SkinButtonSelection(static_cast<int>(skinType), skinNumber);
}

void SkinButton::ChooseSkin() {
  PlayerSkins* skins = PlayerSkins::instance.get();
  if (skins && Owned()) {
    // The number is written before saving and before WearEquipped, whose routine reads it back
    // from GameManager to know what to put on.
    skins->EquippedNumber(skinType) = skinNumber;
    if (SaveManager* save = SaveManager::instance.get()) save->Save();
    skins->WearEquipped(skinType);
  }
  // Runs even if the skin was not owned. After a successful choice the state is now Equipped, so
  // the panel changes from the equip button to the equipped text.
  ChooseSkinButton(false);
  if (SkinStatePanel* panel = skinStatePanel.get()) panel->UpdateButtonsColor();
}

}  // namespace deckrunner
