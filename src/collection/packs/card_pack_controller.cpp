/*
 * Deals one card pack from its opening video to what follows its last card. Each card is planned,
 * drawn and given its buttons; the player's answer then draws the next card, animates the answered
 * one and moves the counter on. Lists indexed by card number hold the draws and the answers, so
 * cards must be drawn in order and once each. Claiming or losing the last card ends the pack,
 * which leads to a second pack, a battle prompt or the level's win. Closing may destroy this
 * object, so the battle buttons fetch the game manager first.
 */
#include "collection/packs/card_pack_controller.h"

#include <algorithm>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "collection/packs/card_pack_art.h"
#include "collection/packs/card_pack_manager.h"
#include "collection/packs/manually_open_card_pack.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "end_of_level/eol_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/video_player.h"
#include "platform/ui/graphic.h"
#include "presentation/main_canvas.h"
#include "runner/camera/cameras_provider.h"
#include "runner/card/card_controller.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {

engine::Ref<CardPackController> CardPackController::instance;

namespace {

// The opening video plays this long before the first card shows.
constexpr double kFirstCardVideoTime = 2;
// The pause between a pack's last card and what follows it.
constexpr float kAfterLastCardDelay = 1;
// The most cards a pack deals, whatever a remote value or a caller asks.
constexpr int kMostCardsInPack = 20;
// Owned copies a battle needs.
constexpr int kBattleCards = 4;
// The most a battle pays per level number: a thousand, times half, times five, times five.
constexpr float kBattlePrizePerLevel = 12500;
// The level of the runner's character given with the player's very first pack claim.
constexpr int kFirstPackGiftLevel = 2;

// Compares with the object's own switch, not with its visibility in the hierarchy, so a button
// inside a hidden panel can be set up before the panel shows. An unset reference is passed over.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// The duplicate label sits on its tag, which shows and hides with it.
void ShowDuplicateLabel(const engine::Text* label, bool shown) {
  if (!label) return;
  // A label with no parent is switched itself.
  engine::Transform* tag = label->transform().parent();
  engine::GameObject& object = tag ? tag->gameObject() : label->gameObject();
  if (object.activeSelf() != shown) object.SetActive(shown);
}

GameManager* Running() {
  return GameManager::instance.get();
}

Analytics* Events() {
  return Analytics::instance.get();
}

void Save() {
  card_context::WriteSave();
}

// The runner card's character, the one whose level 2 the player's first pack adds.
CardDataPtr RunnerCharacter() {
  // The character on the runner card in the scene comes first; the game's own card data stands in
  // when there is none.
  if (const CardController* card = CardController::instance.get(); card && card->cardData)
    return card->cardData;
  return card_context::Game().gameCardData;
}

// Counts the battle, saves and shows the battle's loading screen.
void EnterBattle(GameManager& game) {
  // The battle is counted and saved before the loading screen is called, and it counts even when
  // the level restarts instead. From then on the first-battle button is no longer offered.
  if (SaveData* save = card_context::ActiveSave()) save->battleCount += 1;
  Save();
  if (const auto& loading = Hooks().showBattleLoadingScreen) {
    loading();
    return;
  }
  // Without a battle scene there is no battle to go to: the next level starts.
  engine::Log::Warning("card pack: no battle scene; going on to the next level");
  game.RestartFunction();
}

}  // namespace

void CardPackController::Awake() {
  instance = engine::Ref<CardPackController>(*this);
}

// Runs each time the pack is switched on and takes `instance` again. While the pack is on, the
// main camera is off and rewards for claim videos come here; OnDisable undoes both.
void CardPackController::OnEnable() {
  instance = engine::Ref<CardPackController>(*this);
  if (CamerasProvider* cameras = CamerasProvider::Instance.get())
    cameras->SetActiveMainCamera(false);
  // The receiver is kept outside this object, so it holds a checked reference and not a bare
  // `this`.
  const engine::Ref<CardPackController> self(*this);
  _claimRewardId = AdRewardReceivers().Register(RewardVideoType::ClaimPackNewCharacter,
                                                [self](const RewardGrant&) {
                                                  if (CardPackController* pack = self.get())
                                                    pack->ClaimNewCharacter();
                                                });
}

void CardPackController::OnDisable() {
  AdRewardReceivers().Unregister(_claimRewardId);
  // Cleared so that OnDestroy, which unregisters too, does not name the old registration again.
  _claimRewardId = 0;
  if (CamerasProvider* cameras = CamerasProvider::Instance.get())
    cameras->SetActiveMainCamera(true);
}

void CardPackController::OnDestroy() {
  AdRewardReceivers().Unregister(_claimRewardId);
  // Only the current instance clears the pointer: a pack destroyed after another has taken its
  // place must not wipe out the newer one.
  if (instance.get() == this) instance.reset();
}

void CardPackController::Start() {
  const GameManager& game = card_context::Game();
  const auto clip = static_cast<std::size_t>(packCardType);
  // The filter's number picks the clip. A filter with no clip in the list leaves the player's own
  // clip in place.
  if (engine::VideoPlayer* video = packOpeningVideo.get(); video && clip < packOpeningVideos.size())
    video->clip = packOpeningVideos[clip];
  if (engine::Image* wrapper = packWrapperImage.get())
    wrapper->sprite = card_pack_art::PackWrapperSprite(packCardType);
  if (isPackEol) cardsPackAmount = game.cards_in_card_pack;
  // The amount must be settled before the cards are made, because the lists, the counter and the
  // last-card test all rest on it. A value of 1 becomes 2 and a value of 30 becomes 20.
  if (cardsPackAmount < 2 || cardsPackAmount > kMostCardsInPack) {
    engine::Log::Warning("card pack: a pack of " + std::to_string(cardsPackAmount) +
                         " cards cannot be dealt; it deals " +
                         std::to_string(std::clamp(cardsPackAmount, 2, kMostCardsInPack)));
    cardsPackAmount = std::clamp(cardsPackAmount, 2, kMostCardsInPack);
  }
  CreateCards(cardsPackAmount);
  _dealt = true;
  LayOutDuplicateButtons();
  ShowBattleButtons();
  SetShown(battlePromptPanel, false);
  SetShown(duplicateButtonsPanel, false);
  SetShown(newButtonsPanel, false);
  SetShown(newCardObjects, false);
  // Comes last: it draws card 0 and starts the reveal, which brings the duplicate buttons back
  // once the video has run.
  SetCardsPacked(0);
}

void CardPackController::CreateCards(int count) {
  packedCards.clear();
  // All three lists get a place for every card at once, while the lists of drawn cards grow by one
  // with each draw.
  _newSlots.assign(static_cast<std::size_t>(count), false);
  _drewNew.assign(static_cast<std::size_t>(count), false);
  _answered.assign(static_cast<std::size_t>(count), false);
  _looks.clear();
  engine::Transform* holder = packedCardsHolder ? &packedCardsHolder->transform() : &transform();
  for (int i = 0; i < count; ++i) {
    if (!packedCardTemplate) break;
    engine::GameObject& card = packedCardTemplate(world(), holder);
    // Names count from 1, while card numbers in the code count from 0.
    card.name = "Packed Card " + std::to_string(i + 1);
    card.SetActive(false);
    packedCards.emplace_back(card);
    _looks.emplace_back(card.GetComponent<PackedCard>());
  }
}

void CardPackController::LayOutDuplicateButtons() {
  const GameManager& game = card_context::Game();
  // Both buttons need duplicates switched on and at least one pack already opened. In that case
  // neither button is moved.
  if (game.packsOpened > 0 && game.duplicates_enabled) {
    SetShown(sellButton, true);
    SetShown(keepButton, true);
    return;
  }
  // One button stays, in the middle: Keep on the very first pack, Sell without duplicates.
  const bool keepOnly = game.duplicates_enabled;
  const engine::Ref<engine::GameObject>& kept = keepOnly ? keepButton : sellButton;
  const engine::Ref<engine::GameObject>& hidden = keepOnly ? sellButton : keepButton;
  SetShown(hidden, false);
  SetShown(kept, true);
  if (engine::GameObject* button = kept.get()) {
    engine::Vec3 position = button->transform().localPosition();
    const engine::GameObject* other = hidden.get();
    const engine::Vec3 otherPosition = other ? other->transform().localPosition() : position;
    // The lone button is centred on x and takes its height and depth from the hidden one, or keeps
    // its own when that one is not set.
    button->transform().SetLocalPosition({0, otherPosition.y, otherPosition.z});
  }
}

PackDealRules CardPackController::DealRules() const {
  // The rules are gathered anew for every slot, so a game value that changes while the pack is
  // open counts from the next card on. The card count is the number of card objects made, not the
  // amount asked for.
  const GameManager& game = card_context::Game();
  PackDealRules rules;
  rules.cardCount = static_cast<int>(packedCards.size());
  rules.isPackEol = isPackEol;
  rules.packCardType = packCardType;
  rules.multipleNewCards = game.pack_multiple_new_cards;
  rules.packsOpened = game.packsOpened;
  rules.amountNewCards = game.pack_amount_new_cards;
  rules.doublePacks = game.double_packs;
  return rules;
}

void CardPackController::SetCardsPacked(int cardNumber) {
  // Past the last card nothing is drawn.
  if (cardNumber >= static_cast<int>(packedCards.size())) return;
  const std::optional<PackSlot> slot = PlanPackSlot(
      cardNumber, DealRules(), [](int from, int to) { return engine::Random::Range(from, to); });
  if (!slot) return;
  // Drawing comes before the buttons, because they read whether this draw was new and which
  // duplicate label belongs to it.
  DrawCard(cardNumber, *slot);
  // Card 0 waits for the video, and its routine shows the buttons itself. Later cards get theirs
  // at once, before ShowNextCard moves on to them.
  if (cardNumber == 0) {
    StartRoutine(RevealFirstCard());
    return;
  }
  if (slot->isNew)
    ShowNewSlotButtons(_drewNew[static_cast<std::size_t>(cardNumber)], slot->freeClaim);
  else
    ShowDuplicateSlotButtons();
}

engine::Routine CardPackController::RevealFirstCard() {
  if (engine::VideoPlayer* video = packOpeningVideo.get()) video->Play();
  if (engine::VideoPlayer* background = _packBackgroundVideo.get()) background->Play();
  // The swipe hint may hold the video before this point; a video that is gone or has ended
  // does not hold the pack.
  co_await engine::WaitUntil{[this] {
    const engine::VideoPlayer* video = packOpeningVideo.get();
    return !video || video->time() >= kFirstCardVideoTime ||
           (!video->isPlaying() && !video->isPaused());
  }};
  // The video's object is hidden before the first card is switched on.
  if (engine::VideoPlayer* video = packOpeningVideo.get())
    SetShown(engine::Ref<engine::GameObject>(video->gameObject()), false);
  if (!packedCards.empty()) SetShown(packedCards.front(), true);
  // Until this is set AnswerCurrentCard refuses every answer, so a tap during the video cannot use
  // up a card not yet seen.
  _cardShown = true;
  RefreshCounter();
  if (engine::Animation* animation = cardPackAnimation.get())
    animation->Play("Duplicate Buttons Enllarge Animation");
  ShowDuplicateSlotButtons();
}

void CardPackController::DrawCard(int cardNumber, const PackSlot& slot) {
  bool isNew = false;
  int type = 0;
  int id = 0;
  int level = 0;
  float price = 0;
  // A duplicate draw has no say in `isNew`, which then stays false. A new slot reports through it
  // whether the card it drew really was new.
  const CardDataPtr card = slot.isNew
                               ? VariablesExtensions::SetNewPackCard(slot.filter, packMaxLevel,
                                                                     isNew, type, id, level, price)
                               : VariablesExtensions::SetDuplicatePackCard(type, id, level, price);
  // Pushed even when no card came back, so that an entry's index stays equal to its card number.
  packedCardsType.push_back(type);
  packedCardsId.push_back(id);
  packedCardsLevel.push_back(level);
  packedCardsPrice.push_back(price);
  isNewCardAvailable = isNew;
  const auto index = static_cast<std::size_t>(cardNumber);
  // Two separate facts: what the slot was planned as, which decides the buttons that answer it,
  // and what was drawn, which decides the duplicate tag.
  _newSlots[index] = slot.isNew;
  _drewNew[index] = isNew;
  if (index < _looks.size())
    if (const PackedCard* look = _looks[index].get()) {
      lastCardDuplicateText = look->duplicateText;
      // With no card found the look keeps what its template gave it.
      if (card) ShowCardLook(*look, *card, level, isNew);
    }
}

void CardPackController::ShowCardLook(const PackedCard& look, const CardData& card, int level,
                                      bool isNew) {
  // A negative level reads entry 0, and a level past the end leaves the look untouched.
  const auto index = static_cast<std::size_t>(std::max(level, 0));
  if (index >= card.cardLevelData.size()) return;
  const CardLevelData& data = card.cardLevelData[index];
  if (engine::Image* picture = look.picture.get()) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = data.characterName;
    sprite->texture = data.cardTexture;
    picture->sprite = data.cardTexture ? sprite : nullptr;
  }
  const float multiplier = static_cast<float>(card_context::Game().game_values_multiplier);
  if (engine::Text* price = look.priceText.get())
    price->text = "$" + VariablesExtensions::Rounding(multiplier * data.cardPrice);
  if (engine::Text* name = look.levelText.get())
    name->text = data.characterName + "\n" + data.rarity;
  ShowDuplicateLabel(look.duplicateText.get(), !isNew);
}

void CardPackController::ShowDuplicateSlotButtons() {
  SetShown(newButtonsPanel, false);
  SetShown(newCardObjects, false);
  SetShown(duplicateButtonsPanel, true);
}

void CardPackController::ShowNewSlotButtons(bool drewNew, bool freeClaim) {
  // A slot planned as new can still draw a card that is not, and then the duplicate tag shows
  // beside the claim buttons.
  ShowDuplicateLabel(lastCardDuplicateText.get(), !drewNew);
  SetShown(duplicateButtonsPanel, false);
  SetShown(newCardObjects, true);
  if (engine::Animation* animation = cardPackAnimation.get())
    animation->Play("New Buttons Enllarge Animation");
  SetShown(newButtonsPanel, true);
  // One of the two claim buttons shows at a time. ShowNextCard later reads which one, so this must
  // run before it.
  SetShown(claimButtonFree, freeClaim);
  SetShown(claimButtonRv, !freeClaim);
  // The very first claim of a player is free even on the video button.
  if (engine::Text* label = claimButtonRvText.get())
    label->text = card_context::Game().packsOpened <= 0 ? "CLAIM" : "CLAIM  \xE2\x96\xB6";
}

// The gate every answer passes. It succeeds once per card, so a double tap cannot sell a card
// twice or claim it after a sale. It marks the card as it succeeds, which is why callers test it
// last, after their other conditions.
bool CardPackController::AnswerCurrentCard() {
  const auto index = static_cast<std::size_t>(packedCardNumber);
  if (_finished || !_cardShown || index >= _answered.size() || _answered[index]) return false;
  _answered[index] = true;
  return true;
}

bool CardPackController::IsLastCard() const {
  // Goes by the amount settled in Start: in a pack of five the last card is number 4.
  return packedCardNumber >= cardsPackAmount - 1;
}

bool CardPackController::IsCardNew(int cardNumber) const {
  const auto index = static_cast<std::size_t>(cardNumber);
  // Answers from the plan, not the draw; this is what separates the Sell and Keep cards from the
  // Claim and Lose It cards.
  return cardNumber >= 0 && index < _newSlots.size() && _newSlots[index];
}

bool CardPackController::IsCardDrawnNew(int cardNumber) const {
  const auto index = static_cast<std::size_t>(cardNumber);
  return cardNumber >= 0 && index < _drewNew.size() && _drewNew[index];
}

bool CardPackController::IsCardAnswered(int cardNumber) const {
  const auto index = static_cast<std::size_t>(cardNumber);
  return cardNumber >= 0 && index < _answered.size() && _answered[index];
}

bool CardPackController::IsWaitingForSwipe() const {
  const engine::VideoPlayer* video = packOpeningVideo.get();
  // The swipe component is looked up on the video's own object; without a video or without the
  // component nothing is waiting.
  const auto* swipe = video ? video->GetComponent<ManuallyOpenCardPack>() : nullptr;
  return swipe && swipe->IsSwipePossible();
}

CardDataPtr CardPackController::CurrentCardData() const {
  const auto index = static_cast<std::size_t>(packedCardNumber);
  const CardsManager* cards = CardsManager::instance.get();
  if (!cards || index >= packedCardsType.size()) return nullptr;
  return cards->CardAt(packedCardsType[index], packedCardsId[index]);
}

void CardPackController::PlayOnCard(int cardNumber, const std::string& clip) {
  // A negative number turns into a huge index here and is turned away by the same test as one past
  // the end.
  const auto index = static_cast<std::size_t>(cardNumber);
  if (index >= packedCards.size()) return;
  if (engine::GameObject* card = packedCards[index].get())
    if (auto* animation = card->GetComponent<engine::Animation>()) animation->Play(clip);
}

void CardPackController::StartNextCard() {
  // Draws the next card without moving the counter: `packedCardNumber` still names the answered
  // card until ShowNextCard, so animations played in between go to the right one.
  SetCardsPacked(packedCardNumber + 1);
}

void CardPackController::ShowNextCard() {
  // Call this after StartNextCard, when the card it steps to is already drawn and its buttons are
  // chosen.
  packedCardNumber += 1;
  const auto index = static_cast<std::size_t>(packedCardNumber);
  if (index >= packedCards.size()) return;
  SetShown(packedCards[index], true);
  RefreshCounter();
  // Only cards in slots planned as new get the upgrade trigger.
  if (IsCardNew(packedCardNumber))
    if (engine::GameObject* card = packedCards[index].get())
      if (auto* animator = card->GetComponent<engine::Animator>())
        animator->SetTrigger("cardUpgrade");
  const engine::GameObject* rvClaim = claimButtonRv.get();
  // The ad suggestion is reported only for the last card of a pack that is not free, and only
  // while the video claim button is the one showing.
  if (IsLastCard() && !isPackFree && rvClaim && rvClaim->activeSelf())
    if (Analytics* analytics = Events())
      analytics->SuggestRewardAdAnalytics("Card Claim From Pack");
}

void CardPackController::RefreshCounter() {
  if (engine::Text* counter = cardCounterText.get())
    counter->text = std::to_string(packedCardNumber + 1) + " / " + std::to_string(cardsPackAmount);
}

void CardPackController::SellButtonFunction() {
  // The last card can be neither sold nor kept, since only Claim and Lose It end a pack. The gate
  // stands last so that a refused tap does not mark the card as answered.
  if (IsCardNew(packedCardNumber) || IsLastCard() || !AnswerCurrentCard()) return;
  const auto index = static_cast<std::size_t>(packedCardNumber);
  // The price recorded with the draw is what gets paid; a card without one pays 0.
  const float price = index < packedCardsPrice.size() ? packedCardsPrice[index] : 0;
  StartNextCard();
  PlayOnCard(packedCardNumber, "Card Sell Animation");
  if (MainCanvas* canvas = MainCanvas::instance.get()) canvas->CurrencyTextAnimation();
  if (GameManager* game = Running()) game->SetCurrency(game->Currency() + price);
  if (Analytics* analytics = Events()) analytics->PlayerGetMoney("SellCard", price);
  ShowNextCard();
}

void CardPackController::KeepButtonFunction() {
  if (IsCardNew(packedCardNumber) || IsLastCard() || !AnswerCurrentCard()) return;
  const CardDataPtr card = CurrentCardData();
  const int level = packedCardsLevel[static_cast<std::size_t>(packedCardNumber)];
  // The next card is drawn before this one is added, so that draw runs on the collection as it
  // was. A claim does it the other way round and saves first.
  StartNextCard();
  PlayOnCard(packedCardNumber, "Card Keep Animation");
  if (card) VariablesExtensions::SaveCard(*card, level);
  // The count of owned cards goes up together with the saved card, and both are written by the
  // save that follows. PromptBattle may read this count.
  if (SaveData* save = card_context::ActiveSave()) save->cardsOwnedAmount += 1;
  Save();
  ShowNextCard();
}

void CardPackController::ClaimButtonFunction() {
  // Checks without marking: with a video to watch, the card is answered only when the reward
  // reaches ClaimNewCharacter. A video that brings no reward therefore leaves the card open for
  // another tap or for Lose It.
  if (!IsCardNew(packedCardNumber) || IsCardAnswered(packedCardNumber) || _finished) return;
  // On the player's first pack the claim goes through at once, without a video.
  if (card_context::Game().packsOpened <= 0) {
    ClaimNewCharacter();
    return;
  }
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ClaimPackNewCharacterRewardVideo();
  else
    engine::Log::Warning("card pack: no ad manager to show the claim's video");
}

void CardPackController::ClaimNewCharacter() {
  // Reached from the claim button, from the video's reward and from Lose It on a first pack, so it
  // checks the card again itself. A reward that comes after the card was answered does nothing.
  if (!IsCardNew(packedCardNumber) || !AnswerCurrentCard()) return;
  const GameManager& game = card_context::Game();
  if (engine::Animation* particles = keepNewCardParticles.get()) particles->Play();
  SetShown(claimButtonFree, false);
  if (game.packsOpened == 0 && !game.duplicates_enabled)
    if (const CardDataPtr runner = RunnerCharacter()) {
      const CardVariables& record = VariablesExtensions::GetCardType(*runner);
      const auto gift = static_cast<std::size_t>(kFirstPackGiftLevel);
      if (gift < record.cardsUnlocked.size() && record.cardsUnlocked[gift])
        VariablesExtensions::SaveCard(*runner, kFirstPackGiftLevel);
    }
  if (const CardDataPtr card = CurrentCardData())
    VariablesExtensions::SaveCard(*card,
                                  packedCardsLevel[static_cast<std::size_t>(packedCardNumber)]);
  if (SaveData* save = card_context::ActiveSave()) save->cardsOwnedAmount += 1;
  Save();
  // The pack counts as opened only at its last card. Until then the rules for a first pack hold
  // for all of its cards.
  if (!IsLastCard()) {
    StartNextCard();
    PlayOnCard(packedCardNumber, "Card Keep Animation");
    ShowNextCard();
  } else {
    PlayOnCard(packedCardNumber, "Card Keep Animation");
    if (GameManager* running = Running()) running->packsOpened += 1;
    EndPack();
  }
  RefreshEndOfLevelCards();
}

void CardPackController::LoseItButtonFunction() {
  // As in a claim, this only checks; the card is marked further down, because the first-pack path
  // leaves the marking to ClaimNewCharacter.
  if (!IsCardNew(packedCardNumber) || IsCardAnswered(packedCardNumber) || _finished) return;
  const GameManager& game = card_context::Game();
  if (game.packsOpened <= 0) {
    // The first pack's new card cannot be lost: it comes with level 2 of the runner's character.
    if (const CardDataPtr runner = RunnerCharacter())
      VariablesExtensions::SaveCard(*runner, kFirstPackGiftLevel);
    ClaimNewCharacter();
    return;
  }
  if (!AnswerCurrentCard()) return;
  // With linear progression no rejection is recorded; otherwise the card's own record carries it.
  if (!game.linear_progression)
    if (const CardDataPtr card = CurrentCardData())
      VariablesExtensions::GetCardType(*card).cardPackRejected = true;
  if (!IsLastCard()) {
    // A card before the last is let go and the pack deals on: the cards left are still the
    // player's.
    StartNextCard();
    PlayOnCard(packedCardNumber, "Card Sell Animation");
    ShowNextCard();
    Save();
    return;
  }
  if (GameManager* running = Running()) running->packsOpened += 1;
  PlayOnCard(packedCardNumber, "Card Sell Animation");
  SetShown(newButtonsPanel, false);
  SetShown(newCardObjects, false);
  EndPack();
  Save();
}

void CardPackController::EndPack() {
  // Set first, so that no button can answer a card during the pause or behind the battle prompt.
  _finished = true;
  SetShown(newButtonsPanel, false);
  SetShown(duplicateButtonsPanel, false);
  if (isPackFree)
    StartRoutine(AfterDelay(kAfterLastCardDelay));
  else
    PromptBattle();
}

engine::Routine CardPackController::AfterDelay(float seconds) {
  // After the wait it goes straight on to the second pack.
  co_await engine::WaitSeconds{seconds};
  OpenSecondPack();
}

void CardPackController::OpenSecondPack() {
  // An end-of-level pack leaves the second pack to its manager, or closes when there is none. A
  // pack of the other kind simply destroys itself.
  if (isPackEol) {
    if (CardPackManager* manager = CardPackManager::instance.get())
      manager->PromptSecondPack();
    else
      ClosePack();
    return;
  }
  world().Destroy(gameObject());
}

void CardPackController::PromptBattle() {
  const GameManager& game = card_context::Game();
  // The count stays 0 when there is no character card or no save to read, and then no battle is
  // offered.
  int cards = 0;
  if (game.basketball_available) {
    if (game.gameCardData)
      cards = static_cast<int>(VariablesExtensions::GetUnlockedCardType(*game.gameCardData).size());
  } else if (const SaveData* save = card_context::ActiveSave()) {
    cards = save->cardsOwnedAmount;
  }
  const bool fights = game.battle_version == 1 || game.battle_version == 2;
  if (cards > kBattleCards && game.battle_frequency == "always" && fights) {
    // For level 3 with a multiplier of 2 the text offers 3 x 12500 x 2 = 75000.
    const float prize = static_cast<float>(game.levelNo) * kBattlePrizePerLevel *
                        static_cast<float>(game.game_values_multiplier);
    if (engine::Text* text = battlePrizeText.get())
      text->text = "Earn Up To $" + VariablesExtensions::Rounding(prize);
    // The buttons are chosen again here, since the save or the game's values may have changed
    // since Start.
    ShowBattleButtons();
    SetShown(battlePromptPanel, true);
    if (Analytics* analytics = Events()) analytics->BattlePrompt();
    return;
  }
  // Without a battle the pack closes first, and then the level is declared won.
  ClosePack();
  if (GameManager* running = Running()) running->SetHasWon(true);
}

bool CardPackController::IsFirstBattleOffered() const {
  // The picker guides a first battle of its own; a battle without it starts from this button.
  const SaveData* save = card_context::ActiveSave();
  // Needs the button to be set, a save with no battle counted yet, and battle version 1. Any other
  // version falls back to the usual Yes buttons.
  return battlePromptFirstBattle && save && save->battleCount <= 0 &&
         card_context::Game().battle_version == 1;
}

void CardPackController::ShowBattleButtons() {
  const bool first = IsFirstBattleOffered();
  const bool prize = card_context::Game().battle_prize;
  // The three conditions exclude one another, so one Yes button at most shows. The first battle
  // goes before the prize.
  SetShown(battlePromptFirstBattle, first);
  SetShown(battlePromptYesPrize, !first && prize);
  SetShown(battlePromptYes, !first && !prize);
}

void CardPackController::ClosePack() {
  if (CardPackManager* manager = CardPackManager::instance.get()) manager->HidePanels();
  // An end-of-level pack is only switched off, which runs OnDisable and gives the main camera
  // back; any other pack is destroyed.
  if (isPackEol)
    gameObject().SetActive(false);
  else
    world().Destroy(gameObject());
}

void CardPackController::BattleButtonFunction(const std::string& selection) {
  // The button passes its choice as text, and anything but these two exact words is ignored.
  if (selection != "Yes" && selection != "No") return;
  const engine::GameObject* prompt = battlePromptPanel.get();
  // The first tap hides the prompt, so a second one, on Yes or on No, ends here.
  if (!prompt || !prompt->activeSelf()) return;
  SetShown(battlePromptPanel, false);
  // Fetched before the pack closes. After ClosePack this object may be on its way out, and the
  // rest uses only the game and the hooks.
  GameManager* game = Running();
  ClosePack();
  if (!game) return;
  if (selection == "No") {
    game->RestartFunction();
    return;
  }
  // Version 1 goes straight to the battle; otherwise the player picks cards first.
  if (game->battle_version == 1) {
    EnterBattle(*game);
    return;
  }
  const auto& openPicker = Hooks().openBattlePickCollectionDeck;
  if (!openPicker) {
    engine::Log::Warning("card pack: no battle card picker; going on to the next level");
    game->RestartFunction();
    return;
  }
  // The state is set before the picker opens, so the picker starts with the game already battling.
  game->playingState = PlayingState::Battling;
  openPicker();
}

void CardPackController::FirstBattle() {
  // The same guard as in BattleButtonFunction: the battle is entered only from a visible prompt,
  // and once.
  const engine::GameObject* prompt = battlePromptPanel.get();
  if (!prompt || !prompt->activeSelf()) return;
  SetShown(battlePromptPanel, false);
  GameManager* game = Running();
  ClosePack();
  // The pack may be gone now: only the game goes on.
  if (game) EnterBattle(*game);
}

void CardPackController::RefreshEndOfLevelCards() const {
  // Outside the end of a level there are no cards to redraw. Linear progression updates the runner
  // card, any other mode calls the hook, and a missing one of either is passed over.
  if (!EolController::instance) return;
  if (card_context::Game().linear_progression) {
    if (CardController* card = CardController::instance.get()) card->UpdateLinearCardEol();
  } else if (const auto& redraw = Hooks().setEolCharacterCards) {
    redraw();
  }
}

}  // namespace deckrunner
