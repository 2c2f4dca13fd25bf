#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/card_data.h"
#include "collection/album/album_art_ahead.h"
#include "collection/album/album_rules.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"
#include "services/reward_receivers.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace deckrunner {

struct CardVariables;
class UIGemButton;

// The collection album of the runner scene: one character per page (or six levels of the runner
// card's character per page under linear progression), owned levels in colour with their copy
// counts, missing ones dark or locked. From it the player chooses the runner card's character,
// buys or unlocks a character and unlocks single levels for a video or for gems. The card
// inspector and the battle card picker share its slots. One per runner scene, reached through
// `instance`.
class CollectionDeck : public engine::Component {
 public:
  static engine::Ref<CollectionDeck> instance;

  CardDataPtr pickedCardData;
  engine::Ref<engine::Canvas> collectionCanvas;
  engine::Ref<engine::GameObject> collectionButton;
  engine::Ref<engine::GameObject> cardCollectionPanel;
  engine::Ref<engine::GameObject> cardsCollectedPanel;
  // The 3D page: its children tagged "Card Placement" are the slots.
  engine::Ref<engine::GameObject> characterPage;
  std::vector<engine::Ref<engine::GameObject>> characterCards;
  // One 3D rarity label per slot (linear pages).
  engine::Ref<engine::GameObject> collectionRarityText;
  std::vector<engine::Color> cardRarityTextColor;
  // Colour code of the slot drawn last (0 = none).
  int cardColor = 0;
  std::vector<engine::TexturePtr> cardColorBackgrounds;
  std::vector<engine::Ref<engine::Button>> cardsFreeUnlockButtons;
  engine::Ref<engine::GameObject> cardLocksRoot;
  std::vector<engine::Ref<engine::GameObject>> cardsLocks;
  MaterialList cardSemiVisibleMaterials;
  engine::Ref<UIGemButton> heirloomGemUnlockButton;
  // [0] next page, [1] previous page.
  std::vector<engine::Ref<engine::Button>> flippingPageButtons;
  engine::Ref<engine::GameObject> comingSoonImage;
  engine::Ref<engine::GameObject> cardsRVPanel;
  // [0] choose an owned character, [1] get one for a video, [2] buy one with money.
  std::vector<engine::Ref<engine::GameObject>> selectButtonTypes;
  engine::Ref<engine::Image> selectButtonImage;
  // [0] enabled face, [1] disabled face.
  std::vector<engine::SpritePtr> selectButtonImages;
  std::vector<engine::Ref<engine::Toggle>> categoryTabs;
  std::vector<engine::Ref<engine::Button>> characterSwitchButtons;
  engine::Ref<engine::GameObject> netWorthPanel;
  engine::Ref<engine::Text> netWorthText;
  engine::Ref<engine::Text> cardsCollectedText;
  engine::Ref<engine::GameObject> collectionTutorial;
  // The 3D album (its cameras, the page and the backdrop), on only while the album shows.
  engine::Ref<engine::GameObject> albumView;
  // The menu part of the album canvas: the album button and the character switch buttons.
  engine::Ref<engine::GameObject> albumMenu;
  // A see-through button over each slot; the inspector binds them.
  std::vector<engine::Ref<engine::Button>> slotButtons;
  // The close button of the album, hidden while it picks battle cards.
  engine::Ref<engine::GameObject> closeCollectionButton;
  // Name of the shown character and the price on the buy button.
  engine::Ref<engine::Text> characterNameText;
  engine::Ref<engine::Text> buyPriceText;
  int pageTypeId = 0;
  int cardLevel = 0;
  int pageNumber = 0;
  bool isSelectable = false;
  // Set when the album opens, cleared when a character is chosen.
  bool canInspect = false;
  // The album is on screen (the menu album or the battle card picker).
  bool isOpen = false;
  // Canvases it covers while on screen: they are switched off and back on.
  int coveredBelowSortingOrder = 0;
  // Raised when the album is closed, so that a lifted card is put back first.
  engine::Event<> Closing;
  // Adds the fields of the album's other uses (inspection, battle picking) to its dump.
  std::function<void(nlohmann::json&)> addDumpFields;

  int MaxPage() const;

  engine::Routine SetVariables();
  void OpenCollectionButton();
  void CloseCollectionButton();
  void ChangeCardCategory(int pageType, int getPageNumber);
  void FlippingPage(bool isNext);
  void SelectCharacterButton(const std::string& buttonType);
  void SelectCharacter(bool isPlayButton);
  void UnlockCardLevelButton(int level);
  void UnlockCardLevelReward();
  void UnlockCardLevelWithGems(int level);
  void OnFreeCardRewarded(int cardIndex);
  void SwitchCharacterButton(bool isNext);

  // Draws the shown page again (a character page, or the linear page `pageNumber`).
  void RedrawPage();
  void SetPageCharacter(CardDataPtr cardData);
  void SetCharacterCards();
  void SetLinearPage(int linearPage);
  void CheckCharacterAvailablity(const CardData& cardData);
  void RefreshNavigationButtons();
  void CardsCollectedCounter();
  int GetFirstLockedCardOfPage(int linearPage) const;
  // Puts the album canvas on screen over the menu, or takes it off and uncovers the menu.
  void ShowCanvas(bool shown);

  // The level shown in a slot of the current page, or -1.
  int SlotLevel(int slot) const;
  // What the page shows now, for the dump and the tests.
  const album::PageState& Page() const { return _page; }
  nlohmann::json Describe() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine SwitchCharacter(bool isNext);
  void DrawSlots(const album::PageState& page);
  void DrawSlot(engine::GameObject& slot, const CardData& card, const album::SlotState& state);
  void SetRarityLabel(int slot, const album::SlotState& state);
  // The levels a page of a card shows (its first level is the page number on linear pages).
  std::vector<int> PageLevels(const CardData& card, int page) const;
  // Queues the art of the pages beside the one on show, then of the other types' first pages.
  void QueuePagesAhead();
  // Paints queued art while the album is on screen, or the page it opens on from the menu.
  void PaintAhead(bool menu);
  void HideSelectButtons();
  void SwitchOnTab(int pageType);
  void ShowComingSoon(bool shown);
  album::PageSettings Settings() const;
  void RegisterRewards();

  album::PageState _page;
  AlbumArtAhead _artAhead;
  // The frame the page was drawn in: it paints what it shows, so nothing is painted ahead then.
  long _pageDrawnFrame = -1;
  // The card whose opening page the menu has queued.
  std::weak_ptr<const CardData> _openingQueuedFor;
  std::vector<engine::Ref<engine::Canvas>> _coveredCanvases;
  std::vector<RewardReceivers::Id> _rewardIds;
  int _gemListener = 0;
  bool _comingSoonShown = false;
};

}  // namespace deckrunner
