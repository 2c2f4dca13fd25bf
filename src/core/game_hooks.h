#pragma once

#include <functional>
#include <string>

#include "core/playing_state.h"
#include "platform/render/texture.h"

namespace deckrunner {

// What the inactivity interstitial timer is started with once the remote settings are known.
struct InactivityTimerSetup {
  bool enabled = false;
  // Seconds without input before the timer acts, and seconds between its interstitials.
  int timer = 0;
  int interstitialTimer = 0;
  std::function<bool()> canShowInterstitial;
  // True while the game is in one of the states in which the timer counts.
  std::function<bool()> isCounting;
  std::function<void(const std::string& placement)> showInterstitial;
};

// The calls that the game state and the save make into subsystems built on top of them. Each
// subsystem fills its entries when it is created and captures its component through an
// engine::Ref, so that a destroyed owner is never reached. An empty entry is skipped: that
// subsystem is not part of this game (for example in a test world).
struct GameHooks {
  // Remote settings step: true once its start-up decision is complete and the tuning values are
  // final. Until then the start-up routine and the tournament map wait.
  std::function<bool()> varfoldInitialized;

  // Main canvas.
  std::function<void(PlayingState)> showPanels;
  std::function<void()> refreshMoneyText;
  std::function<void()> refreshGemText;

  // Advertising.
  std::function<void(const std::string& placement)> showInterstitial;
  std::function<bool()> canShowInterstitial;
  std::function<bool()> appOpenAdsEnabled;
  std::function<void()> showAppOpenAdIfReady;
  std::function<void(const InactivityTimerSetup&)> initInactivityTimer;

  // Analytics.
  std::function<void()> runnerLevelCompleted;
  std::function<void()> firstTimeLaunch;

  // Card catalogue and album.
  // Creates a saved record for every catalogue card on a first launch, then saves.
  std::function<void()> createNewSaveForCards;
  // Number of owned copies of the type of GameManager::gameCardData.
  std::function<int()> unlockedCardsOfGameCardType;
  std::function<void()> openBattlePickCollectionDeck;

  // Runner card: the loading screen that leads into a battle.
  std::function<void()> showBattleLoadingScreen;

  // What the runner card asks of the parts built on top of it when a level starts.
  // Forced-internet popup: the level `levelNo` was entered.
  std::function<void(int levelNo)> levelEntered;
  // Album and rewards deck: their set-up at the start of a runner scene.
  std::function<void()> setUpAlbum;
  std::function<void()> setUpRewardsDeck;
  // Tournament: unlocks its interface at the start of a runner scene.
  std::function<void()> unlockTournamentInterface;
  // Skins: shows the equipped skin on the card being loaded.
  std::function<void()> resetSkin;
  // End of level, linear progression: shows the album page `page` (0, 6, 12, ...) of the runner
  // card, or plays the keeping sequence on it.
  std::function<void(int page)> setLinearEolCard;
  std::function<void(int page)> keepLinearEolCard;
  // End of level: puts the card back in its place after it was upgraded there.
  std::function<void()> placeEolCard;

  // Tutorial overlay: shows or hides the gesture hint `phase` (0 swipe up, 1 swipe right, 2 tap tap,
  // 3 hold, 4 hold or tap) over `fadeTime` seconds after `delay`, with `caption` ("SWIPE UP !"
  // when empty).
  std::function<void(int phase, bool show, float fadeTime, float delay, const std::string& caption)>
      toggleGestureTutorial;

  // Daily missions: one gem collected.
  std::function<void()> trackGemCollected;

  // Chest room: the side key display shows this many keys.
  std::function<void(int keysOwned)> sideKeysAnimation;
  // Level completion: a runway chest gave this card; it is offered on the chest card screen,
  // which the runway shows once the launched enemy has landed, and claimed from there.
  std::function<void(engine::SpritePtr picture, int cardType, int cardId, int cardLevel)>
      setChestCard;
  std::function<bool()> chestCardTriggered;
  std::function<void()> showChestCardScreen;
  // Skins: wear this hand or card-back skin; a collected one (isCollectable) is worn for the run
  // and offered to keep at the level's end.
  std::function<void(bool isCollectable, int skinNumber)> changeHandSkin;
  std::function<void(bool isCollectable, int skinNumber)> changeCardBackSkin;

  // Tournament: announces a stage that the current level unlocks (stage progression only).
  std::function<void()> checkForUnlockNewStage;

  // Level completion: the screens that may follow the sell or keep choice. Each returns whether
  // it opened; when one cannot, the level goes on as that screen would have led it on.
  // Skins: the skin panel of a skin collected in the level, 0 hands, 1 card backs.
  std::function<bool(int skinType)> openSkinPanel;
  // Chest room: draws its prize and opens it.
  std::function<bool()> openChestRoom;
  // Card packs: fills the pack bar, which leads on to the battle prompt.
  std::function<bool()> activateCardPackManager;
  // Card packs: opens a pack bought in the shop (or given by a tool): `cardsPackAmount` cards
  // (at least 2; fewer are raised to 2), whose new cards pass the filter `packCardType` (0 any,
  // 1 below Legendary and at most `maxLevel`, 2 Legendary, 3 Heirloom). The pack closes itself
  // after its last card. Returns false, opening nothing, without a pack screen in the scene or
  // with a filter outside 0 to 3.
  std::function<bool(int packCardType, int cardsPackAmount, int maxLevel)> openSpecialPack;
  // End of level: the runner card takes its place on the album page (whole evolution line), the
  // page is drawn again, and the album deck is shown or hidden.
  std::function<void()> keepEolCard;
  std::function<void()> setEolCharacterCards;
  std::function<void(bool active)> setAlbumDeckActive;
  // Daily missions: a runner level was completed.
  std::function<void()> trackLevelCompleted;
  // Daily missions: `amount` reports of one objective, numbered as the missions number them
  // (0 gem, 1 level completed, 2 tournament won, 3 card collected, 4 legendary card, 5 heirloom
  // card, 6 character stream recount). Any part of the game reports through this entry.
  std::function<void(int objectiveType, int amount)> trackMission;
};

// The hooks of the running game.
GameHooks& Hooks();

}  // namespace deckrunner
