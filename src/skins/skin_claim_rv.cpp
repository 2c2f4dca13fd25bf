/*
 * Carries out the two answers to the keep-the-skin offer: keeping starts the rewarded video for
 * the skin's kind, refusing closes the offer.
 */
#include "skins/skin_claim_rv.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "services/ads_manager.h"
#include "skins/player_skins.h"

namespace deckrunner {

void SkinClaimRv::UnlockSkinRewardButton() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  if (skinType == SkinType::Hand) {
    // The video call takes no argument, so the skin number must be stored first.
    ads->handSkinNumber = skinNumber;
    ads->UnlockHandSkinRewardVideo();
  } else {
    ads->cardBackSkinNumber = skinNumber;
    ads->UnlockCardBackSkinRewardVideo();
  }
}

void SkinClaimRv::LoseSkinButton() {
  PlayerSkins* skins = PlayerSkins::instance.get();
  const GameManager* game = GameManager::instance.get();
  if (!skins) return;
  // Without a game manager this is false, and the whole skin panel closes.
  const bool menuAfter = game && game->skin_panel_after_rv;
  if (skins->skinMenuPanel) skins->skinMenuPanel->SetActive(menuAfter);
  if (skins->skinClaimPanel) skins->skinClaimPanel->SetActive(false);
  if (!menuAfter) skins->CloseSkinPanel();
}

}  // namespace deckrunner
