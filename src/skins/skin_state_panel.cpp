/*
 * Runs one kind's panel in the skins menu: it colours the tiles, shows one action area and passes
 * presses on to the player's skins, the ads manager or the gem button. The presses act on
 * skinNumber, the selected skin, which this code reads but never sets. Equipping and unequipping
 * go back through the selected tile, so that its action is refreshed too.
 */
#include "skins/skin_state_panel.h"

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "services/ads_manager.h"
#include "shop/ui_gem_button.h"
#include "skins/player_skins.h"
#include "skins/skin_button.h"

namespace deckrunner {

void SkinStatePanel::Awake() {
  if (gemsBuyButton) {
    // The skin number is read when the purchase happens, not when the handler is added, so the
    // handler buys whichever skin is selected then.
    gemsBuyButton->Bought.Add([self = engine::Ref<SkinStatePanel>(*this)] {
      SkinStatePanel* panel = self.get();
      PlayerSkins* skins = PlayerSkins::instance.get();
      if (!panel || !skins) return;
      if (panel->skinType == SkinType::Hand)
        skins->UnlockHandSkin(panel->skinNumber);
      else
        skins->UnlockCardBackSkin(panel->skinNumber);
      panel->AdvanceSkinToSpawn();
    });
  }
}

void SkinStatePanel::FillButtons() {
  // Tiles handed over at building time are kept; the search through the children runs only for an
  // empty list, so no tile is listed twice.
  if (!skinButtons.empty() || !skinButtonsPanel) return;
  engine::Transform& holder = skinButtonsPanel->transform();
  for (int i = 0; i < holder.childCount(); ++i)
    if (auto* button = holder.GetChild(i).gameObject().GetComponent<SkinButton>())
      skinButtons.emplace_back(*button);
}

void SkinStatePanel::Start() {
  FillButtons();
  ApplyRemoteSettings();
  if (!remoteApplied_) {
    // The remote settings may still be on their way; they are applied once they are final.
    StartRoutine([](engine::Ref<SkinStatePanel> self) -> engine::Routine {
      co_await engine::WaitUntil{[] {
        const auto& ready = Hooks().varfoldInitialized;
        // An unset hook counts as ready, so the wait ends at once.
        return !ready || ready();
      }};
      if (self) self->ApplyRemoteSettings();
    }(*this));
  }
}

void SkinStatePanel::ApplyRemoteSettings() {
  const auto& ready = Hooks().varfoldInitialized;
  // Start and the waiting routine both come here; the flag lets the settings apply only once.
  if (remoteApplied_ || (ready && !ready())) return;
  remoteApplied_ = true;
  const GameManager* game = GameManager::instance.get();
  // With gem-priced album cards on, the last hand skin is sold for gems only.
  if (game && game->gems_hand_card_enabled && skinType == SkinType::Hand && !skinButtons.empty())
    if (SkinButton* last = skinButtons.back().get()) last->canUnlockWithRV = false;
}

void SkinStatePanel::OnEnable() {
  UpdateButtonsColor();
}

// Returns null when no tile has the number, so callers must test the result.
SkinButton* SkinStatePanel::ButtonOf(int number) const {
  for (const auto& button : skinButtons)
    if (button && button->skinNumber == number) return button.get();
  return nullptr;
}

void SkinStatePanel::ShowArea(const engine::Ref<engine::GameObject>& area) {
  for (const auto* candidate : {&equippedText, &equipButton, &buyPanel, &reachLevelText})
    if (*candidate) (*candidate)->SetActive(candidate->get() == area.get());
}

void SkinStatePanel::UpdateButtonsColor() {
  if (gemsBuyButton) gemsBuyButton->SetCost(skinGemsPrice);
  for (const auto& ref : skinButtons) {
    SkinButton* button = ref.get();
    if (!button) continue;
    // The equipped skin may have changed: every button's state and padlock follow it.
    button->ComputeState();
    const GameManager* game = GameManager::instance.get();
    // The order of the tests decides: selected wins over owned, and owned over level-locked. For
    // an unowned skin that needs level 5, level 4 gives background 2 and level 5 gives background
    // 1.
    if (button->skinNumber == skinNumber)
      button->SetBackground(0);
    else if (button->Owned())
      button->SetBackground(1);
    else if (game && game->levelNo < button->skinLevelRequired)
      button->SetBackground(2);
    else
      button->SetBackground(1);
  }
}

void SkinStatePanel::AdvanceSkinToSpawn() const {
  PlayerSkins* skins = PlayerSkins::instance.get();
  if (!skins) return;
  int& toSpawn = skins->SkinToSpawn(skinType);
  // toSpawn is a reference, so the increment changes the player's skins directly. It stops at the
  // skin count: with 5 skins, 4 becomes 5 and then stays.
  if (toSpawn < skins->SkinCount(skinType)) ++toSpawn;
}

void SkinStatePanel::UnlockSkinRewardButton() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    if (skinType == SkinType::Hand) {
      ads->handSkinNumber = skinNumber;
      ads->UnlockHandSkinRewardVideo();
    } else {
      ads->cardBackSkinNumber = skinNumber;
      ads->UnlockCardBackSkinRewardVideo();
    }
  }
  AdvanceSkinToSpawn();
}

void SkinStatePanel::UnlockSkinGemButton() {
  // Only starts the purchase; the skin is unlocked by the Bought handler added in Awake.
  if (gemsBuyButton) gemsBuyButton->Buy();
}

void SkinStatePanel::EquipSkinButton() {
  const GameManager* game = GameManager::instance.get();
  // A skin is put on only while the game is idle or the panel was opened after a rewarded video;
  // otherwise the press just closes the panel.
  if (game && (game->playingState == PlayingState::Idle || game->skin_panel_after_rv)) {
    if (SkinButton* button = ButtonOf(skinNumber)) button->ChooseSkin();
  } else if (PlayerSkins* skins = PlayerSkins::instance.get()) {
    skins->CloseSkinPanel();
  }
}

void SkinStatePanel::UnEquipSkinButton() {
  PlayerSkins* skins = PlayerSkins::instance.get();
  if (!skins) return;
  // Skin 0 is the default, so unequipping means wearing it. The number must be set before
  // WearEquipped applies it.
  skins->EquippedNumber(skinType) = 0;
  skins->WearEquipped(skinType);
  // False marks this as a refresh, not a press by the player.
  if (SkinButton* button = ButtonOf(skinNumber)) button->ChooseSkinButton(false);
  UpdateButtonsColor();
}

}  // namespace deckrunner
