/*
 * Runs the key display beside the course and the chest room in which keys are spent on coffers.
 * The openChestRoom hook first draws the best prize and then shows the room; each coffer click
 * spends a key, asks CofferPrizeFor what it pays and shows money or the card. A card passes
 * through GiveCardPrize and ClaimButton before another coffer can be opened. The key count lives
 * in GameManager, while _isCardPrizePending and _isClosing hold back clicks at the wrong moment.
 * CloseCofferManager ends the room and passes the level on.
 */
#include "end_of_level/chests/coffer_manager.h"

#include <algorithm>
#include <memory>

#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/tween/tweening.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "presentation/main_canvas.h"
#include "runner/card/card_controller.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {

engine::Ref<CofferManager> CofferManager::instance;

namespace {

constexpr int kAnyLevel = 1000;
// Must match the top money factor in CofferPrizeFor, since the room advertises this amount when no
// new card is on offer. Level 7 with a multiplier of 1 shows 7 * 1000 = 7000.
constexpr float kBestPrizeMoneyFactor = 1000;
constexpr engine::Vec2 kBestPrizeIconSize{150, 150};
constexpr engine::Vec2 kBestPrizeIconPosition{0, -50};
constexpr engine::Vec2 kCofferIconSize{100, 100};
constexpr engine::Vec2 kCofferIconPosition{0, -25};
constexpr float kCardPrizeScale = 3;
constexpr engine::Vec2 kCardPrizePosition{0, 300};
constexpr float kCardPrizeMove = 1;
constexpr float kCardPrizeWait = 2;
constexpr float kAutoCloseDelay = 2;
constexpr float kCloseClipFallback = 0.4f;
constexpr const char* kOpenClip = "Coffer Selection Open Animation";
constexpr const char* kCloseClip = "Coffer Selection Close Animation";
constexpr const char* kSideKeysClip = "Side Keys Animation";
constexpr float kDimKeyAlpha = 0.25f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Switches the component's whole game object, not just the component. An unset reference is
// skipped, so a room lacking some part still works.
template <class T>
void SetShownOf(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.get()) c->gameObject().SetActive(shown);
}

engine::RectTransform* RectOf(engine::Component* component) {
  return component ? component->GetComponent<engine::RectTransform>() : nullptr;
}

// With both anchors in the parent's centre, the position counts from that centre and sizeDelta is
// the actual size.
void Place(engine::Component* component, engine::Vec2 position, engine::Vec2 size) {
  if (engine::RectTransform* rect = RectOf(component)) {
    rect->SetAnchors({0.5f, 0.5f});
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
  }
}

// Level is a zero-based index into cardLevelData. A missing card, a level out of range or a
// missing texture gives null; otherwise each call makes a new sprite that shares the card's
// texture.
engine::SpritePtr PictureOf(const CardData* card, int level) {
  if (!card || level < 0 || level >= static_cast<int>(card->cardLevelData.size())) return nullptr;
  const engine::TexturePtr& texture =
      card->cardLevelData[static_cast<std::size_t>(level)].cardTexture;
  if (!texture) return nullptr;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = texture->name;
  sprite->texture = texture;
  return sprite;
}

CardDataPtr BestPrizeCard(int type, int id) {
  const CardsManager* cards = CardsManager::instance.get();
  return cards ? cards->CardAt(type, id) : nullptr;
}

}  // namespace

void CofferManager::Awake() {
  instance = engine::Ref<CofferManager>(*this);
  // The callbacks hold a Ref instead of `this` and look it up on each call, so one that outlives
  // the room does nothing. The openChestRoom hook then returns false to tell its caller that no
  // room opened.
  const engine::Ref<CofferManager> self(*this);
  _rewardId =
      AdRewardReceivers().Register(RewardVideoType::GetCofferKeys, [self](const RewardGrant&) {
        if (CofferManager* room = self.get()) room->GetKeysReward();
      });
  Hooks().sideKeysAnimation = [self](int keysOwned) {
    if (CofferManager* room = self.get()) room->SideKeysAnimation(keysOwned);
  };
  Hooks().openChestRoom = [self] {
    CofferManager* room = self.get();
    if (!room) return false;
    room->SetPrizeCard();
    room->OpenCofferManager();
    return true;
  };
}

void CofferManager::OnDestroy() {
  AdRewardReceivers().Unregister(_rewardId);
  // A later room may already have replaced the instance and the hooks; only the current owner
  // clears them.
  if (instance.get() != this) return;
  instance.reset();
  Hooks().sideKeysAnimation = nullptr;
  Hooks().openChestRoom = nullptr;
}

void CofferManager::Start() {
  for (const auto& key : sideKeys)
    if (engine::Image* image = key.get()) image->color = engine::Color::Black();
  SetShown(coffersSelectionPanel, false);
}

void CofferManager::Update() {
  const GameManager* game = GameManager::instance.get();
  if (!game) return;
  // Keys carried over from earlier levels are lit as soon as the save is known, without the clip.
  if (const SaveManager* save = SaveManager::instance.get(); save && save->hasLoaded)
    for (std::size_t i = 0; i < sideKeys.size(); ++i)
      if (engine::Image* image = sideKeys[i].get(); image && static_cast<int>(i) < game->keysOwned)
        image->color = engine::Color::White();
  const bool playing =
      game->playingState == PlayingState::Idle || game->playingState == PlayingState::Playing;
  const bool shown = playing && !IsOpen();
  // The state is compared first so that SetActive runs only on a change, not on every frame.
  if (engine::GameObject* panel = sideKeysPanel.get(); panel && panel->activeSelf() != shown)
    panel->SetActive(shown);
}

void CofferManager::SideKeysAnimation(int keysOwned) {
  const int keys = std::clamp(keysOwned, 0, kMaximumKeys);
  for (std::size_t i = 0; i < sideKeys.size(); ++i)
    if (engine::Image* image = sideKeys[i].get())
      image->color = static_cast<int>(i) < keys ? engine::Color::White() : engine::Color::Black();
  if (engine::Animation* animation = sideKeysAnimation.get()) animation->Play(kSideKeysClip);
}

bool CofferManager::IsOpen() const {
  const engine::GameObject* room = coffersSelectionPanel.get();
  return room && room->activeSelf();
}

// SetPrizeCard has already counted the current room, so the first one is number 1, not 0.
bool CofferManager::IsFirstAutowinRoom() const {
  const GameManager* game = GameManager::instance.get();
  return game && game->chestroom_autowin && game->chestRoomsOpened == 1;
}

// Has to run before OpenCofferManager and once per room: it raises the room count that
// IsFirstAutowinRoom reads and clears what the last room left behind. The drawn type, id and level
// stay in the fields, from which ShowCardPrize and GiveCardPrize find the card again.
void CofferManager::SetPrizeCard() {
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  ++game->chestRoomsOpened;
  cofferClickedAmount = 0;
  openedCoffers.clear();
  _isCardPrizePending = false;
  _isClosing = false;

  bool isNewCard = false;
  float cardPrice = 0;
  const CardDataPtr card = VariablesExtensions::SetNewPackCard(
      PackCardType::Any, kAnyLevel, isNewCard, cardType, cardId, cardLevel, cardPrice);
  isNewCardAvailable = card && isNewCard;
  if (isNewCardAvailable) {
    if (engine::Image* image = cardImage.get()) {
      image->sprite = PictureOf(card.get(), cardLevel);
      image->gameObject().SetActive(true);
      image->transform().SetLocalScale({1, 1, 1});
    }
    SetShownOf(currencyIcon, false);
    SetShownOf(bestPrizeCurrency, false);
  } else {
    SetShownOf(cardImage, false);
    SetShownOf(currencyIcon, true);
    Place(currencyIcon.get(), kBestPrizeIconPosition, kBestPrizeIconSize);
    if (engine::Text* text = bestPrizeCurrency.get()) {
      text->gameObject().SetActive(true);
      text->SetText("+$" + VariablesExtensions::Rounding(
                               static_cast<float>(game->levelNo) * kBestPrizeMoneyFactor *
                               static_cast<float>(game->game_values_multiplier)));
    }
  }
}

// Puts every coffer back to closed and clickable, because the same objects serve each room. The
// offer, claim and close buttons start hidden and appear as the keys run out or a card is won.
void CofferManager::OpenCofferManager() {
  SetShown(coffersSelectionPanel, true);
  if (engine::Animation* animation = coffersSelectionAnimation.get()) animation->Play(kOpenClip);
  for (Coffer& coffer : cofferButtons) {
    if (engine::Button* button = coffer.button.get()) button->interactable = true;
    SetShown(coffer.closed, true);
    SetShown(coffer.opened, false);
    SetShownOf(coffer.icon, false);
    SetShownOf(coffer.prizeText, false);
    SetShownOf(coffer.cardPicture, false);
  }
  SetShown(rvButton, false);
  SetShown(loseItButton, false);
  SetShown(claimButton, false);
  SetShown(closeButton, false);
  SetShown(prizeCardPanel, false);
  RefreshKeys();
}

// Held keys are opaque and spent ones faint: with one key the alphas are 1, 0.25, 0.25. Without a
// game manager the count is 0.
void CofferManager::RefreshKeys() {
  const GameManager* game = GameManager::instance.get();
  const int keys = game ? game->keysOwned : 0;
  for (std::size_t i = 0; i < cofferKeys.size(); ++i)
    if (engine::Image* image = cofferKeys[i].get())
      image->color = {1, 1, 1, static_cast<int>(i) < keys ? 1.0f : kDimKeyAlpha};
}

// Clicks are ignored while the room is shut or closing, while a card waits to be claimed, and on a
// coffer already opened, whose button is no longer interactable.
void CofferManager::CofferButton(int cofferNo) {
  GameManager* game = GameManager::instance.get();
  if (!game || !IsOpen() || _isClosing || _isCardPrizePending || cofferNo < 0 ||
      cofferNo >= static_cast<int>(cofferButtons.size()))
    return;
  Coffer& coffer = cofferButtons[static_cast<std::size_t>(cofferNo)];
  if (const engine::Button* button = coffer.button.get(); button && !button->interactable) return;
  // The upper bound is exclusive, so this gives 1 to 100, the range CofferDraw expects.
  const int roll = engine::Random::Range(1, 101);
  if (game->keysOwned >= 1) {
    --game->keysOwned;
    ++cofferClickedAmount;
    RefreshKeys();
    if (engine::Button* button = coffer.button.get()) button->interactable = false;
    SetShown(coffer.closed, false);
    SetShown(coffer.opened, true);

    CofferDraw draw;
    draw.openedCount = cofferClickedAmount;
    draw.roll = roll;
    draw.higherMoney = engine::Random::Range(0, 2) == 1;
    draw.firstAutowinRoom = IsFirstAutowinRoom();
    draw.isNewCardAvailable = isNewCardAvailable;
    draw.chanceNoRv = game->chestroom_bestprize_chance_no_rv;
    draw.chanceWithOneRv = game->chestroom_bestprize_chance_with_1_rv;
    const CofferPrize prize = CofferPrizeFor(draw);
    // Level 12 with factor 150 pays 1800.
    const float money = prize.isCard ? 0 : static_cast<float>(game->levelNo) * prize.moneyFactor;
    openedCoffers.push_back({cofferNo, prize, money});
    if (prize.isCard)
      ShowCardPrize(coffer);
    else
      ShowMoneyPrize(coffer, money);
    if (prize.closesRoom) StartRoutine(CloseSoon());
    if (SaveManager* save = SaveManager::instance.get()) save->Save();
  }
  // With three keys at a time this comes up after the third and sixth coffers, not after the
  // ninth, when nothing is left to open. The first autowin room ends at its third coffer and makes
  // no offer. A click without a key opens nothing but still arrives here.
  if (game->keysOwned == 0 && cofferClickedAmount < kCofferCount && !IsFirstAutowinRoom()) {
    if (Analytics* analytics = Analytics::instance.get())
      analytics->SuggestRewardAdAnalytics("Coffer Keys Suggested");
    SetShown(rvButton, true);
    SetShown(loseItButton, true);
  }
  ShowCloseButtonIfDone();
}

void CofferManager::ShowMoneyPrize(Coffer& coffer, float amount) {
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  // The wallet takes the plain amount; the multiplier goes only into the text. An amount of 300
  // with a multiplier of 10 adds 300 and shows 3000.
  game->SetCurrency(game->Currency() + amount);
  if (Analytics* analytics = Analytics::instance.get())
    analytics->PlayerGetMoney("ChestRoom", amount);
  if (MainCanvas* canvas = MainCanvas::instance.get()) canvas->CurrencyTextAnimation();
  if (engine::Image* icon = coffer.icon.get()) {
    icon->gameObject().SetActive(true);
    Place(icon, kCofferIconPosition, kCofferIconSize);
  }
  if (engine::Text* text = coffer.prizeText.get()) {
    text->gameObject().SetActive(true);
    text->SetText("+$" + VariablesExtensions::Rounding(
                             static_cast<float>(game->game_values_multiplier) * amount));
  }
}

// Blocks the other coffers through _isCardPrizePending until ClaimButton clears it, and leaves the
// saving of the card to GiveCardPrize.
void CofferManager::ShowCardPrize(Coffer& coffer) {
  // The room's best prize is won once; later coffers pay money.
  isNewCardAvailable = false;
  _isCardPrizePending = true;
  SetShownOf(coffer.icon, false);
  SetShown(prizeCardPanel, true);
  engine::Image* picture = coffer.cardPicture.get();
  engine::GameObject* panel = prizeCardPanel.get();
  if (picture && panel) {
    picture->sprite = PictureOf(BestPrizeCard(cardType, cardId).get(), cardLevel);
    picture->gameObject().SetActive(true);
    engine::RectTransform* rect = RectOf(picture);
    engine::RectTransform* panelRect = panel->GetComponent<engine::RectTransform>();
    if (rect && panelRect) {
      // From where it stands in the coffer to the middle of the prize panel.
      const engine::Vec2 from = rect->CanvasRect().Center() - panelRect->CanvasRect().Center();
      picture->transform().SetParent(&panel->transform(), false);
      rect->SetAnchors({0.5f, 0.5f});
      rect->anchoredPosition = from;
      rect->sizeDelta = newCardLayerSize;
      engine::DOScale(picture->transform(), kCardPrizeScale, kCardPrizeMove);
      engine::DOAnchorPos(*rect, kCardPrizePosition, kCardPrizeMove);
    }
  }
  StartRoutine(GiveCardPrize());
}

// Waits 2 s, longer than the 1 s move, and saves the card before the claim button appears. The
// button also appears when the card is not found, as the room would otherwise stay blocked by the
// pending prize.
engine::Routine CofferManager::GiveCardPrize() {
  co_await engine::WaitSeconds{kCardPrizeWait};
  if (const CardDataPtr card = BestPrizeCard(cardType, cardId))
    VariablesExtensions::SaveCard(*card, cardLevel);
  else
    engine::Log::Warning("chest room: its best prize is not in the catalogue");
  SetShown(claimButton, true);
}

// Only ends the display, since the card is already saved. With no keys left and no video offer
// showing, the room closes at once; otherwise play goes on with the remaining keys or the offer.
void CofferManager::ClaimButton() {
  if (!_isCardPrizePending) return;
  const engine::GameObject* claim = claimButton.get();
  if (claim && !claim->activeSelf()) return;
  _isCardPrizePending = false;
  SetShown(claimButton, false);
  SetShown(prizeCardPanel, false);
  const GameManager* game = GameManager::instance.get();
  const engine::GameObject* offer = rvButton.get();
  if (game && game->keysOwned == 0 && !(offer && offer->activeSelf()))
    CloseCofferManager();
  else
    ShowCloseButtonIfDone();
}

// Sets the button both ways, so it also disappears again when new keys arrive. An open video offer
// keeps it hidden.
void CofferManager::ShowCloseButtonIfDone() {
  const GameManager* game = GameManager::instance.get();
  const engine::GameObject* offer = rvButton.get();
  const bool done = game && game->keysOwned == 0 && !(offer && offer->activeSelf()) &&
                    !_isCardPrizePending && !_isClosing;
  SetShown(closeButton, done);
}

void CofferManager::GetKeysButton() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->GetKeysRewardVideo();
}

// Sets the count to three rather than adding to it. Hiding the offer comes before the close button
// check, which reads the offer's state.
void CofferManager::GetKeysReward() {
  if (GameManager* game = GameManager::instance.get()) game->keysOwned = kMaximumKeys;
  SetShown(rvButton, false);
  SetShown(loseItButton, false);
  RefreshKeys();
  ShowCloseButtonIfDone();
}

// If the player has closed the room during the wait, the guard in CloseCofferManager normally
// turns this call into nothing.
engine::Routine CofferManager::CloseSoon() {
  co_await engine::WaitSeconds{kAutoCloseDelay};
  CloseCofferManager();
}

// _isClosing is set first because the panel stays active during the closing clip, so IsOpen alone
// would let a second call move the level on twice.
void CofferManager::CloseCofferManager() {
  if (!IsOpen() || _isClosing) return;
  _isClosing = true;
  SetShown(rvButton, false);
  SetShown(loseItButton, false);
  SetShown(closeButton, false);
  if (engine::Animation* animation = coffersSelectionAnimation.get()) animation->Play(kCloseClip);
  StartRoutine(HideRoomAfterClosing());
  const auto& packs = Hooks().activateCardPackManager;
  if (packs && packs()) return;
  // Without the card-pack screen the level goes on as the packs would have led it: to the battle
  // offer when one is due, else to the won level.
  if (CardController* card = CardController::instance.get())
    card->ShowBattlePrompt();
  else if (GameManager* game = GameManager::instance.get())
    game->SetHasWon(true);
}

// Hides the panel only once the clip has run its length, or after 0.4 s if there is no clip;
// hiding it earlier would cut the animation off.
engine::Routine CofferManager::HideRoomAfterClosing() {
  const engine::Animation* animation = coffersSelectionAnimation.get();
  const engine::AnimationClip* clip = animation ? animation->GetClip(kCloseClip) : nullptr;
  co_await engine::WaitSeconds{clip ? clip->length : kCloseClipFallback};
  SetShown(coffersSelectionPanel, false);
  _isClosing = false;
}

}  // namespace deckrunner
