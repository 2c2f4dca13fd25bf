/*
 * Runs the album: opening and closing it, turning pages, choosing, buying and unlocking cards, and
 * switching the runner's character from the menu. Awake registers the callbacks; the setUpAlbum
 * hook later starts SetVariables, which waits for the save, collects the slots and picks the
 * character. Page changes go through pageTypeId, pageNumber and pickedCardData, which have to
 * agree, and end in a redraw. The card in play is held by CardController and can differ from
 * pickedCardData until the player chooses the character shown.
 */
#include "collection/album/collection_deck.h"

#include <algorithm>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/toggle.h"
#include "runner/camera/cameras_provider.h"
#include "runner/card/card_controller.h"
#include "runner/player/hand_model.h"
#include "runner/player/player_controller.h"
#include "services/ads_manager.h"
#include "services/analytics.h"
#include "shop/ui_gem_button.h"

namespace deckrunner {

engine::Ref<CollectionDeck> CollectionDeck::instance;

namespace {

constexpr const char* kDumpName = "album";
constexpr const char* kSlotTag = "Card Placement";
// Seconds between the start of the hand's swing and the change of the card.
constexpr float kSwitchWait = 0.3f;
// The album tutorial's level: linear pages, character pages.
constexpr int kLinearTutorialLevel = 2;
constexpr int kCharacterTutorialLevel = 4;
// Below this level the album shows the runner card's type only.
constexpr int kTypeTabsLevel = 4;
// What painting art ahead may take of a frame: a sixtieth of a second is 16.7 ms.
constexpr auto kPaintAheadBudget = std::chrono::microseconds(1500);

GameManager* Game() {
  return GameManager::instance.get();
}

// Also false while there is no SaveManager yet, so the wait in SetVariables goes on until there is
// one.
bool SaveLoaded() {
  const SaveManager* save = SaveManager::instance.get();
  return save && save->hasLoaded;
}

CardDataPtr RunnerCharacter() {
  const CardController* card = CardController::instance.get();
  return card ? card->cardData : nullptr;
}

CardDataPtr CatalogueCard(int type, int id) {
  const CardsManager* cards = CardsManager::instance.get();
  return cards ? cards->CardAt(type, id) : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void DeckCamera(bool on) {
  if (CamerasProvider* cameras = CamerasProvider::Instance.get())
    cameras->SetActiveDeckCollectionCamera(on);
}

}  // namespace

void CollectionDeck::Awake() {
  instance = engine::Ref<CollectionDeck>(*this);
  for (const auto& button : cardsFreeUnlockButtons)
    if (button) button->gameObject().SetActive(false);
  // The callbacks hold this reference and test it before use, so that a call that comes after the
  // deck is gone does nothing.
  const engine::Ref<CollectionDeck> self(*this);
  if (UIGemButton* gems = heirloomGemUnlockButton.get())
    _gemListener = gems->Bought.Add([self] {
      // The gem button sells the last slot of the linear page: on page 6 that is level 6 + 6 - 1 =
      // 11.
      if (self) self->UnlockCardLevelWithGems(self->pageNumber + album::kLinearPageSize - 1);
    });
  RegisterRewards();
  // Setting up has to wait for the save, so the hook only starts a routine and returns before the
  // album is ready.
  Hooks().setUpAlbum = [self] {
    if (self) self->StartRoutine(self->SetVariables());
  };
  engine::StateDump::Register(
      kDumpName, [self] { return self ? self->Describe() : nlohmann::json::object(); });
}

// The two videos give different things: CharacterSelect gives the character on the page,
// UnlockCardLevel the level noted in cardLevel. The ids are kept because OnDestroy needs them to
// unregister.
void CollectionDeck::RegisterRewards() {
  RewardReceivers& receivers = AdRewardReceivers();
  const engine::Ref<CollectionDeck> self(*this);
  _rewardIds.push_back(
      receivers.Register(RewardVideoType::CharacterSelect, [self](const RewardGrant&) {
        if (self) self->SelectCharacter(true);
      }));
  _rewardIds.push_back(
      receivers.Register(RewardVideoType::UnlockCardLevel, [self](const RewardGrant&) {
        if (self) self->UnlockCardLevelReward();
      }));
}

void CollectionDeck::Start() {
  if (CamerasProvider* cameras = CamerasProvider::Instance.get()) {
    cameras->SetActiveDeckCollectionCamera(false);
    cameras->SetActiveBattlePickCardCamera(false);
  }
  SetActive(cardCollectionPanel, false);
  SetActive(albumView, false);
}

void CollectionDeck::Update() {
  const GameManager* game = Game();
  if (!game) return;
  const bool playing = game->playingState == PlayingState::Playing;
  // A run can begin with the album open. Closing it here also gives back the canvases it had
  // switched off.
  if (playing && isOpen) ShowCanvas(false);
  // The test holds just when the canvas is in the wrong state, on in a run or off outside one, so
  // SetActive is called on a change and not in each frame.
  if (collectionCanvas && collectionCanvas->gameObject().activeSelf() == playing)
    collectionCanvas->gameObject().SetActive(!playing);
  // The album button and the switch buttons belong to the menu between runs.
  const bool menu = game->playingState == PlayingState::Idle && !isOpen;
  if (albumMenu && albumMenu->activeSelf() != menu) albumMenu->SetActive(menu);
  PaintAhead(menu);
}

// Called in each frame. In the menu it paints for the page the album will open on, in the open
// album for the pages DrawSlots has queued, and otherwise it does nothing.
void CollectionDeck::PaintAhead(bool menu) {
  if (menu) {
    // From the menu the album opens on the runner card's page.
    CardDataPtr runner = RunnerCharacter();
    // The opening page is queued once for each change of the runner card. The card is remembered
    // by a weak reference, which does not keep it alive.
    if (runner && _openingQueuedFor.lock() != runner) {
      _openingQueuedFor = runner;
      _artAhead.Clear();
      const GameManager* game = Game();
      const int page = game && game->linear_progression ? pageNumber : 0;
      for (int level : PageLevels(*runner, page))
        _artAhead.Queue(runner->cardLevelData[static_cast<std::size_t>(level)]);
    }
  } else if (!isOpen) {
    return;
  }
  // The frame that draws a page already paints the pictures on it, so painting ahead waits for the
  // next one.
  if (world().time().frameCount == _pageDrawnFrame || _artAhead.idle()) return;
  _artAhead.Paint(kPaintAheadBudget);
}

void CollectionDeck::OnDestroy() {
  for (RewardReceivers::Id id : _rewardIds) AdRewardReceivers().Unregister(id);
  _rewardIds.clear();
  if (UIGemButton* gems = heirloomGemUnlockButton.get()) gems->Bought.Remove(_gemListener);
  // Another deck may have taken over the instance, the hook and the dump in its own Awake.
  // Clearing them without this test would take them from that deck.
  if (instance.get() == this) {
    instance.reset();
    Hooks().setUpAlbum = nullptr;
    engine::StateDump::Unregister(kDumpName);
  }
}

// Without a picked character the level count is 0, which makes 0 the last linear page.
int CollectionDeck::MaxPage() const {
  const GameManager* game = Game();
  const bool linear = game && game->linear_progression;
  const int levels = pickedCardData ? static_cast<int>(pickedCardData->cardLevelData.size()) : 0;
  const int characters =
      static_cast<int>(VariablesExtensions::SavedCardTypeList(pageTypeId).size());
  return album::MaxPage(linear, levels, characters);
}

engine::Routine CollectionDeck::SetVariables() {
  // What the pages show depends on the card records in the save, so nothing is set up before it
  // has loaded.
  co_await engine::WaitUntil{&SaveLoaded};
  GameManager* game = Game();
  if (!game) co_return;
  const bool linear = game->linear_progression;
  // The button first shows at the level of the tutorial: 2 with linear pages, 4 with character
  // pages.
  SetActive(collectionButton, linear ? game->levelNo > 1 : game->levelNo > 3);
  // Collected once, as a later run finds the list filled. The order of the children becomes the
  // order of the slots, and so of the levels on a page.
  if (characterCards.empty() && characterPage)
    for (engine::GameObject* child : characterPage->transform().children())
      if (child->CompareTag(kSlotTag)) characterCards.emplace_back(*child);
  pickedCardData = RunnerCharacter();
  if (!pickedCardData) co_return;
  pageTypeId = static_cast<int>(pickedCardData->cardInformation.cardType);

  int tutorialLevel = kCharacterTutorialLevel;
  if (linear) {
    tutorialLevel = kLinearTutorialLevel;
    SetLinearPage(pageNumber);
    // Linear pages stay with one character, so there is no type or character to switch to.
    for (const auto& tab : categoryTabs)
      if (tab) tab->gameObject().SetActive(false);
    for (const auto& button : characterSwitchButtons)
      if (button) button->gameObject().SetActive(false);
  } else {
    // On character pages the page number is the character's ID, so it has to follow the picked
    // character.
    pageNumber = pickedCardData->cardInformation.ID;
    SetPageCharacter(pickedCardData);
    const engine::Ref<CollectionDeck> self(*this);
    for (std::size_t t = 0; t < categoryTabs.size(); ++t) {
      engine::Toggle* tab = categoryTabs[t].get();
      if (!tab) continue;
      tab->gameObject().SetActive(true);
      // The hook can run this routine again; clearing first keeps each tab at one listener.
      tab->onValueChanged.Clear();
      // The tabs are one choice: a tap shows its type and leaves only the shown type's tab on,
      // and a tap on the tab already on keeps it on.
      tab->onValueChanged.Add([self, t](bool on) {
        if (!self) return;
        if (on) self->ChangeCardCategory(static_cast<int>(t), 0);
        // Reads pageTypeId after the change: when the type had no card to show, it is still the
        // old one and its tab comes back on.
        self->SwitchOnTab(self->pageTypeId);
      });
    }
    SwitchOnTab(pageTypeId);
    if (!game->basketball_available && !categoryTabs.empty() && categoryTabs[0])
      categoryTabs[0]->gameObject().SetActive(false);
  }
  SetActive(collectionTutorial,
            game->levelNo == tutorialLevel && game->collection_tutorial_availability);
  CardsCollectedCounter();
}

// A tab switched on from code shows its page without telling its listener, so that the page of
// the runner card's own character stays; a tap on a tab shows page 0 of its type.
void CollectionDeck::SwitchOnTab(int pageType) {
  for (std::size_t t = 0; t < categoryTabs.size(); ++t)
    if (engine::Toggle* tab = categoryTabs[t].get())
      tab->SetIsOnWithoutNotify(static_cast<int>(t) == pageType);
}

// Opens on the runner's character whatever page was viewed last. A linear album keeps its page
// number, so it opens where it was left.
void CollectionDeck::OpenCollectionButton() {
  GameManager* game = Game();
  if (!game) return;
  CardDataPtr runner = RunnerCharacter();
  if (!runner) return;
  pickedCardData = std::move(runner);
  DeckCamera(true);
  canInspect = true;
  pageTypeId = static_cast<int>(pickedCardData->cardInformation.cardType);
  // A coming-soon picture left from the last visit would otherwise keep the page hidden.
  ShowComingSoon(false);
  const bool linear = game->linear_progression;
  if (linear) {
    HideSelectButtons();
  } else {
    pageNumber = pickedCardData->cardInformation.ID;
    SwitchOnTab(pageTypeId);
  }
  for (const auto& tab : categoryTabs)
    if (tab) tab->interactable = game->levelNo >= kTypeTabsLevel;
  if (game->levelNo == kCharacterTutorialLevel && !linear) {
    const album::PageOpening opening =
        album::TutorialOpening(pageTypeId, game->basketball_available);
    // The three page fields change together or not at all, so without the tutorial's card the
    // album stays on the runner's page.
    if (CardDataPtr card = CatalogueCard(opening.pageType, opening.pageNumber)) {
      pageTypeId = opening.pageType;
      pageNumber = opening.pageNumber;
      pickedCardData = std::move(card);
      SwitchOnTab(pageTypeId);
    }
  }
  SetActive(cardCollectionPanel, true);
  // Has to come before the redraw: it sets isOpen, and DrawSlots notes and queues pictures only
  // while that is true.
  ShowCanvas(true);
  RedrawPage();
  CardsCollectedCounter();
}

void CollectionDeck::CloseCollectionButton() {
  // Listeners are called while isOpen is still true and the panel still shows.
  Closing.Invoke();
  canInspect = false;
  SetActive(cardCollectionPanel, false);
  SetActive(collectionTutorial, false);
  DeckCamera(false);
  ShowCanvas(false);
}

// Sets isOpen and everything that depends on it. Hiding twice does no harm, as the list of covered
// canvases is empty the second time. Showing does not draw the page, which is left to the caller.
void CollectionDeck::ShowCanvas(bool shown) {
  isOpen = shown;
  if (!shown) {
    // Only the canvases this deck switched off come back on, so a menu that was off before the
    // album opened stays off.
    for (const auto& canvas : _coveredCanvases)
      if (canvas) canvas->SetEnabled(true);
    _coveredCanvases.clear();
    SetActive(cardCollectionPanel, false);
    SetActive(albumView, false);
    DeckCamera(false);
    return;
  }
  if (collectionCanvas) collectionCanvas->gameObject().SetActive(true);
  SetActive(albumView, true);
  // The album stands in front of the 3D scene like a screen of its own, so the menus drawn over
  // the scene are taken off while it shows.
  for (engine::Canvas* canvas : world().FindObjectsOfType<engine::Canvas>()) {
    // A canvas that is already off must not be noted, or closing the album would switch it on.
    if (canvas == collectionCanvas.get() || !canvas->enabled() || !canvas->isRootCanvas()) continue;
    // Canvases at the limit or above it stay on, so anything meant to show over the album needs a
    // sorting order of at least coveredBelowSortingOrder.
    if (canvas->effectiveSortingOrder() >= coveredBelowSortingOrder) continue;
    canvas->SetEnabled(false);
    _coveredCanvases.emplace_back(*canvas);
  }
}

void CollectionDeck::RedrawPage() {
  const GameManager* game = Game();
  if (!pickedCardData || !game) return;
  if (game->linear_progression)
    SetLinearPage(pageNumber);
  else
    SetCharacterCards();
}

void CollectionDeck::ChangeCardCategory(int pageType, int getPageNumber) {
  const GameManager* game = Game();
  if (!game || game->linear_progression) return;
  // The card is looked up before any field changes, so that a missing one leaves the page and its
  // number as they were.
  CardDataPtr card = CatalogueCard(pageType, getPageNumber);
  if (!card) {
    engine::Log::Warning("album: there is no card " + std::to_string(pageType) + "/" +
                         std::to_string(getPageNumber) + " to show");
    return;
  }
  pageTypeId = pageType;
  pageNumber = getPageNumber;
  ShowComingSoon(false);
  SetPageCharacter(std::move(card));
}

// Swaps the page for the coming-soon picture or back. The picture has no page number of its own:
// pageNumber stays on the last page, so going back only needs to hide it.
void CollectionDeck::ShowComingSoon(bool shown) {
  _comingSoonShown = shown;
  SetActive(comingSoonImage, shown);
  SetActive(characterPage, !shown);
  SetActive(cardsRVPanel, !shown);
  SetActive(cardLocksRoot, !shown);
  // Nothing comes after the picture, so the next button goes away with it.
  if (!flippingPageButtons.empty() && flippingPageButtons[0])
    flippingPageButtons[0]->gameObject().SetActive(!shown);
}

void CollectionDeck::FlippingPage(bool isNext) {
  const GameManager* game = Game();
  if (!game || !pickedCardData) return;
  if (game->card_page_coming_soon_enabled) {
    // On the last page a flip forward leads to the picture, and further ones do nothing. The
    // return keeps the page number from moving.
    if (isNext && pageNumber == MaxPage()) {
      if (!_comingSoonShown) ShowComingSoon(true);
      return;
    }
    if (!isNext && _comingSoonShown) {
      ShowComingSoon(false);
      return;
    }
  }
  const bool linear = game->linear_progression;
  const int levels = static_cast<int>(pickedCardData->cardLevelData.size());
  const int characters =
      static_cast<int>(VariablesExtensions::SavedCardTypeList(pageTypeId).size());
  const int flipped = album::FlippedPage(linear, isNext, pageNumber, levels, characters);
  if (linear) {
    pageNumber = flipped;
    SetLinearPage(pageNumber);
    return;
  }
  if (CardDataPtr card = CatalogueCard(pageTypeId, flipped)) {
    // Set only once the character is found, so the number and the character on show keep matching.
    pageNumber = flipped;
    SetPageCharacter(std::move(card));
  }
}

// The text says which button was tapped. "Owned" puts the character in play at once, "Currency"
// pays and unlocks on the spot, and "RV" only asks for the video, whose reward calls
// SelectCharacter(true) later.
void CollectionDeck::SelectCharacterButton(const std::string& buttonType) {
  GameManager* game = Game();
  if (!game || !pickedCardData) return;
  canInspect = false;
  if (buttonType == "Owned") {
    if (!isSelectable) return;
    if (CardController* card = CardController::instance.get()) card->SetCardData(pickedCardData);
    card_context::WriteSave();
    CloseCollectionButton();
  } else if (buttonType == "RV") {
    if (AdsManager* ads = AdsManager::instance.get()) ads->CharacterSelectRewardVideo();
  } else if (buttonType == "Currency") {
    const float price = pickedCardData->cardInformation.streamPrice;
    // The buy button takes only more money than the price; a tap that slips past it buys nothing.
    if (!(game->Currency() > price)) return;
    game->SetCurrency(game->Currency() - price);
    if (Analytics* analytics = Analytics::instance.get()) analytics->PlayerSpendMoney("BuyCard");
    if (const auto& refresh = Hooks().refreshMoneyText) refresh();
    UnlockCardLevelReward();
  }
}

// With false nothing is given: the page and the cards outside the album are only refreshed. With
// true the character on the page becomes the runner's card and, when it has a stored record, gains
// a copy of level 0; then the save is written and the album closes.
void CollectionDeck::SelectCharacter(bool isPlayButton) {
  if (!pickedCardData) return;
  if (!isPlayButton) {
    RedrawPage();
    const GameManager* game = Game();
    if (game && game->linear_progression) {
      if (CardController* card = CardController::instance.get()) card->UpdateLinearCardEol();
    } else if (const auto& refresh = Hooks().setEolCharacterCards) {
      refresh();
    }
    return;
  }
  canInspect = false;
  if (CardController* card = CardController::instance.get()) card->SetCardData(pickedCardData);
  CardVariables& record = VariablesExtensions::GetCardType(*pickedCardData);
  if (VariablesExtensions::HasStoredRecord(*pickedCardData)) {
    // The lists of a record can be empty, and entry 0 has to exist before it is read and written
    // below.
    if (record.cardsUnlocked.empty()) record.cardsUnlocked.push_back(false);
    if (record.cardAmount.empty()) record.cardAmount.push_back(0);
    // Tested before the flag is set, so the unlock is reported for the first copy only; later ones
    // just raise the amount.
    if (!record.cardsUnlocked[0])
      if (Analytics* analytics = Analytics::instance.get())
        analytics->CardAnalytics("CardUnlock", 0);
    record.cardsUnlocked[0] = true;
    record.cardAmount[0] += 1;
    VariablesExtensions::UnlockedCardType(pageTypeId)
        .push_back({pageTypeId, pickedCardData->cardInformation.ID, 0});
  }
  // Written after the record has changed, so that the new copy and the chosen card are saved
  // together.
  card_context::WriteSave();
  CloseCollectionButton();
  RedrawPage();
}

// Notes which level the video is for; the unlock itself waits for UnlockCardLevelReward. On a
// linear page the button gives a slot, so slot 2 on page 6 is level 8.
void CollectionDeck::UnlockCardLevelButton(int level) {
  const GameManager* game = Game();
  if (!game) return;
  cardLevel = game->linear_progression ? level + pageNumber : level;
  if (AdsManager* ads = AdsManager::instance.get()) ads->CharacterLevelUnlockRewardVideo();
}

void CollectionDeck::UnlockCardLevelReward() {
  if (!pickedCardData) return;
  VariablesExtensions::SaveCard(*pickedCardData, cardLevel);
  RedrawPage();
}

// Takes the level as an argument and leaves cardLevel alone, so a level noted for a video is not
// lost.
void CollectionDeck::UnlockCardLevelWithGems(int level) {
  if (!pickedCardData) return;
  VariablesExtensions::SaveCard(*pickedCardData, level);
  RedrawPage();
}

void CollectionDeck::OnFreeCardRewarded(int cardIndex) {
  if (!pickedCardData) return;
  // The index counts from the level after the first, so 0 unlocks level 1.
  VariablesExtensions::SaveCard(*pickedCardData, cardIndex + 1);
  card_context::WriteSave();
  RedrawPage();
}

void CollectionDeck::SwitchCharacterButton(bool isNext) {
  StartRoutine(SwitchCharacter(isNext));
}

// Finds the target at once and starts the hand's swing, then changes the card after the wait. The
// album's own page is not touched.
engine::Routine CollectionDeck::SwitchCharacter(bool isNext) {
  const CardDataPtr current = RunnerCharacter();
  const CardsManager* cards = CardsManager::instance.get();
  if (!current || !cards) co_return;
  std::vector<int> counts;
  for (const CardDatasType& list : cards->androidCardsDataList)
    counts.push_back(static_cast<int>(list.cardsData.size()));
  // Holds a plain pointer to the manager, so it may be used only before the wait below.
  auto owned = [cards](int type, int id) {
    const CardDataPtr card = cards->CardAt(type, id);
    return card && album::LevelOwned(VariablesExtensions::GetCardType(*card), 0);
  };
  const int type = static_cast<int>(current->cardInformation.cardType);
  const int id = current->cardInformation.ID;
  const auto target = album::SwitchTarget(counts, type, id, isNext, owned);
  // Only a character found beyond the runner card's swings the hand.
  if (target && !target->wrapped)
    if (PlayerController* player = PlayerController::instance.get())
      player->HandAnimation(isNext ? kHandSwitchLeftAnimation : kHandSwitchRightAnimation);
  co_await engine::WaitSeconds{kSwitchWait};
  // A run started meanwhile keeps its card.
  const GameManager* game = Game();
  // The managers are looked up again, because those found before the wait may be gone by now.
  const CardsManager* catalogue = CardsManager::instance.get();
  if (!target || !catalogue || !game || game->playingState != PlayingState::Idle) co_return;
  CardDataPtr character = catalogue->CardAt(target->cardType, target->cardId);
  CardController* card = CardController::instance.get();
  if (!character || !card) co_return;
  card->SetCardData(std::move(character));
  card_context::WriteSave();
}

}  // namespace deckrunner
