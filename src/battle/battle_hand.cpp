/*
 * Runs one side's hand of cards, from dealing to lifting, returning, playing and merging. `Start`
 * launches a routine that waits for the save, fills the cards and deals them; later each action
 * starts its own routine, which moves cards with tweens and small timed steps. A lift records the
 * place that a return goes back to, and the per-frame overlap check records the two slots that a
 * merge reads, so those calls must come in that order. Slot numbers are indexes into `handCards`
 * and shift when a card is played, so routines follow their card by reference across waits. Input
 * and merge flags are shared with the battle controller.
 */
#include "battle/battle_hand.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_card.h"
#include "battle/battle_controller.h"
#include "battle/battle_rules.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/tween/tweening.h"
#include "presentation/audio_controller.h"

namespace deckrunner {
namespace {

// The wait between animation steps. Lifting from scale 1.0 to 1.8 in steps of 0.1 takes eight of
// them, nominally 0.04 seconds.
constexpr float kStepSeconds = 0.005f;
constexpr float kLiftedScale = 1.8f;
constexpr float kPlatformScale = 1.4f;
constexpr float kRestScale = 1.0f;
constexpr float kLiftHeight = 0.2f;
constexpr float kSpread = 0.1f;
constexpr float kSpreadSeconds = 0.1f;
constexpr float kReturnSeconds = 0.4f;
constexpr float kDealSoundGap = 0.05f;
// Half the footprint of a card lying in the hand at scale 1 (width, depth).
constexpr float kHalfWidth = 0.17f;
constexpr float kHalfDepth = 0.24f;
// Where the two cards of a merge meet, above the table (local to the hand).
constexpr engine::Vec3 kMergeRight{0.25f, 0.6f, 0.65f};
constexpr engine::Vec3 kMergeLeft{-0.25f, 0.6f, 0.65f};
constexpr engine::Vec3 kMergeMiddle{0, 0.6f, 0.65f};
constexpr float kMergeWait = 0.8f;
constexpr float kMergeEnableWait = 0.5f;

BattleController* Battle() {
  return BattleController::instance.get();
}

void SetInput(bool enabled) {
  if (BattleController* battle = Battle()) battle->isInputEnabled = enabled;
}

void ScaleTo(engine::Transform& t, float scale) {
  t.SetLocalScale({scale, scale, scale});
}

// Reads the current position back first, so x and z stay where a running slide has brought them.
void SetHeight(engine::Transform& t, float height) {
  engine::Vec3 at = t.localPosition();
  at.y = height;
  t.SetLocalPosition(at);
}

bool SameLevel(const BattleCard& a, const BattleCard& b) {
  return a.cardType == b.cardType && a.cardId == b.cardId && a.cardLevel == b.cardLevel;
}

}  // namespace

// Slots lie 0.4 apart and the row starts 0.16 further left for each card. Three cards sit at
// -0.48, -0.08 and 0.32; five sit at -0.8, -0.4, 0, 0.4 and 0.8.
float BattleHand::SlotX(int position, int count) {
  return -0.16f * static_cast<float>(count) + 0.4f * static_cast<float>(position);
}

// Gives null both for a slot outside the hand and for one whose reference is empty, so callers
// check the result instead of the index.
BattleCard* BattleHand::CardAt(int position) const {
  if (position < 0 || position >= static_cast<int>(handCards.size())) return nullptr;
  return handCards[static_cast<std::size_t>(position)].get();
}

bool BattleHand::IsHandReady() const {
  const BattleController* battle = Battle();
  const int starting = battle ? battle->startingCardsCount : battle_rules::kStartingCardsCount;
  // The target is capped by the hand's size, so a hand of two cards with a starting count of three
  // is ready at two.
  return cardNumber >= std::min(starting, static_cast<int>(handCards.size()));
}

bool BattleHand::IsDealing() const {
  const engine::Animation* deal = handDeckAnimation.get();
  return deal && deal->isPlaying();
}

void BattleHand::Start() {
  StartRoutine(SetUp());
}

void BattleHand::BuildPile() {
  GameManager* game = GameManager::instance.get();
  const SaveManager* save = SaveManager::instance.get();
  if (!game || !save) return;
  const int type =
      game->gameCardData ? static_cast<int>(game->gameCardData->cardInformation.cardType) : 0;
  availableCards = battle_rules::PlayerPile(save->activeSave.savedCards, type,
                                            game->linear_progression, game->basketball_available);
  // A battle reached without the album's picking plays the player's strongest cards.
  const CardsManager* cards = CardsManager::instance.get();
  // Only an empty selection is filled, so cards already chosen are kept. The result is stored in
  // the game manager, not in this hand.
  if ((game->battle_version == 2 || game->battle_version == 3) && game->battleCards.empty() &&
      cards) {
    std::vector<std::vector<CardDataPtr>> catalogue;
    for (const CardDatasType& list : cards->androidCardsDataList)
      catalogue.push_back(list.cardsData);
    game->battleCards = battle_rules::StrongestOwned(availableCards, catalogue);
  }
  // While `battlesLevelNo` is 0 the pile keeps the order in which it was built.
  if (game->battlesLevelNo > 0) battle_rules::ShufflePile(availableCards);
}

engine::Routine BattleHand::SetUp() {
  // `BuildPile` reads the saved cards, so nothing may be set up until the save has loaded.
  co_await engine::WaitUntil{[] {
    const SaveManager* save = SaveManager::instance.get();
    return save && save->hasLoaded;
  }};
  const GameManager* game = GameManager::instance.get();
  const bool npc = handPlayer == PlayerType::NPC;
  if (npc) {
    npcStrongCard = engine::Random::Range(0, 2);
    if (game && !game->ai_extra_cards && handCards.size() > 3) {
      // The surplus cards are hidden before the list is cut, because afterwards the hand no longer
      // refers to them. With five cards, slots 3 and 4 disappear and 0 to 2 stay.
      for (std::size_t i = 3; i < handCards.size(); ++i)
        if (BattleCard* extra = handCards[i].get()) extra->gameObject().SetActive(false);
      handCards.resize(3);
    }
  } else {
    BuildPile();
  }
  for (std::size_t i = 0; i < handCards.size(); ++i)
    if (BattleCard* card = handCards[i].get()) {
      // The slot number is set before the card is filled, and the player's pile has been built by
      // this point.
      card->cardHandId = static_cast<int>(i);
      card->SetHandCards();
    }
  if (engine::Animation* deal = handDeckAnimation.get())
    deal->Play(npc ? (game && game->ai_hide_cards ? kNpcHiddenDealClip : kNpcDealClip)
                   : kPlayerDealClip);
  // Plays one drawing sound per slot, 0.05 seconds apart, while the deal animation runs.
  for (std::size_t i = 0; i < handCards.size(); ++i) {
    if (AudioController* audio = AudioController::instance.get())
      audio->PlaySFX("Battle Deck Drawing");
    co_await engine::WaitSeconds{kDealSoundGap};
  }
}

// Stops both things that can be moving a lifted card, its step routine and its tweens. Without
// this the lift would go on enlarging the card while a return, play or merge shrinks it.
void BattleHand::StopLift(BattleCard& card) {
  _lift.Stop();
  engine::Tweens::Kill(&card.transform());
}

void BattleHand::SpreadNeighbours(int lifted, float direction) {
  for (int i = 0; i < static_cast<int>(handCards.size()); ++i) {
    BattleCard* other = CardAt(i);
    if (!other || i == lifted) continue;
    engine::Transform& t = other->transform();
    // With direction 1 the cards on either side move 0.1 away: lifting slot 1 of three sends slot
    // 0 from -0.48 to -0.58 and slot 2 from 0.32 to 0.42. With direction -1 the shift is dropped
    // and each card goes to its plain slot.
    const float shift = (i > lifted ? kSpread : -kSpread) * direction;
    engine::DOLocalMoveX(
        t, SlotX(i, static_cast<int>(handCards.size())) + (direction > 0 ? shift : 0.0f),
        kSpreadSeconds);
  }
}

engine::Routine BattleHand::CardScaleSelect(int number) {
  BattleCard* card = CardAt(number);
  if (!card) co_return;
  // The card may be gone after any wait, so the loops test this reference instead of using the raw
  // pointer again.
  engine::Ref<BattleCard> lifted(*card);
  engine::Transform& t = card->transform();
  startLocation = t.localPosition();
  // The height is zeroed so that the stored place is the resting one on the table.
  startLocation.y = 0;
  card->isGrabbed = true;
  const GameManager* game = GameManager::instance.get();
  if (handPlayer == PlayerType::NPC && game && game->ai_hide_cards) card->ShowFace(true);
  // Repeated additions of 0.1 don't land exactly on 1.8 in floating point, so the loop ends within
  // 0.01 of it and `min` prevents an overshoot.
  for (float scale = kRestScale; scale < kLiftedScale - 0.01f;) {
    co_await engine::WaitSeconds{kStepSeconds};
    if (!lifted) co_return;
    scale = std::min(scale + 0.1f, kLiftedScale);
    ScaleTo(lifted->transform(), scale);
  }
  for (float height = 0; height < kLiftHeight - 0.001f;) {
    co_await engine::WaitSeconds{kStepSeconds};
    if (!lifted) co_return;
    height = std::min(height + 0.05f, kLiftHeight);
    SetHeight(lifted->transform(), height);
  }
  if (handPlayer == PlayerType::User && lifted->cardData) {
    const auto& levels = lifted->cardData->cardLevelData;
    const int count = static_cast<int>(levels.size());
    const bool canMerge =
        lifted->cardLevel >= 0 && lifted->cardLevel < count &&
        battle_rules::CanMergeUp(lifted->cardLevel, count,
                                 levels[static_cast<std::size_t>(lifted->cardLevel)].rarity);
    // Marks each unlocked equal of the lifted card, and the lifted card itself once one is found.
    // `DetectMerge` considers marked cards only, so a merge can't begin before the lift has got
    // this far.
    if (canMerge && game && game->duplicates_enabled)
      for (const auto& ref : handCards)
        if (BattleCard* other = ref.get();
            other && other != lifted.get() && !other->isLocked && SameLevel(*other, *lifted)) {
          other->isDuplicated = true;
          lifted->isDuplicated = true;
        }
  }
  SpreadNeighbours(number, 1);
}

engine::Routine BattleHand::CardScaleUnSelect(int number) {
  BattleCard* card = CardAt(number);
  if (!card) co_return;
  engine::Ref<BattleCard> returning(*card);
  StopLift(*card);
  engine::Transform& t = card->transform();
  // The slide keeps the current height as its target, since the loop further down lowers the card.
  // A return needs a lift before it, which set `startLocation`.
  engine::DOLocalMove(t, {startLocation.x, t.localPosition().y, startLocation.z}, kReturnSeconds);
  card->gameObject().tag = "Untagged";
  SetInput(false);
  ClearFlags();
  SpreadNeighbours(number, -1);
  // Starts from the scale actually reached, so a lift cut short at 1.3 comes down in three steps.
  for (float scale = t.localScale().x; scale > kRestScale + 0.01f;) {
    co_await engine::WaitSeconds{kStepSeconds};
    if (!returning) co_return;
    scale = std::max(scale - 0.1f, kRestScale);
    ScaleTo(returning->transform(), scale);
  }
  for (float height = returning->transform().localPosition().y; height > 0.001f;) {
    co_await engine::WaitSeconds{kStepSeconds};
    if (!returning) co_return;
    height = std::max(height - 0.05f, 0.0f);
    SetHeight(returning->transform(), height);
  }
  // Longer than the 0.4 second slide, so the card is at rest before its tag and input come back.
  co_await engine::WaitSeconds{0.5f};
  if (returning) returning->gameObject().tag = BattleCard::kFetchTag;
  SetInput(true);
}

// The platform is used only before the first wait; from then on the card is followed through
// `played`. Its tag isn't restored, unlike that of a returned card.
engine::Routine BattleHand::CardPutOnPlatform(int number, engine::Transform& platformPosition) {
  BattleCard* card = CardAt(number);
  if (!card) co_return;
  engine::Ref<BattleCard> played(*card);
  StopLift(*card);
  engine::Transform& t = card->transform();
  t.SetParent(&platformPosition, true);
  engine::DOLocalMove(t, {0, t.localPosition().y, 0}, kReturnSeconds);
  card->gameObject().tag = "Untagged";
  // Cleared by hand because `ClearFlags` below walks `handCards`, which no longer holds this card
  // by then.
  card->isGrabbed = false;
  handCards.erase(handCards.begin() + number);
  ClearFlags();
  const int count = static_cast<int>(handCards.size());
  // Renumbers the remaining cards so that `cardHandId` matches the index again, and closes the
  // gap. Playing slot 0 of three leaves two cards, which move to -0.32 and 0.08.
  for (int i = 0; i < count; ++i)
    if (BattleCard* rest = CardAt(i)) {
      rest->cardHandId = i;
      engine::DOLocalMoveX(rest->transform(), SlotX(i, count), kSpreadSeconds);
    }
  for (float scale = t.localScale().x; scale > kPlatformScale + 0.01f;) {
    co_await engine::WaitSeconds{kStepSeconds};
    if (!played) co_return;
    scale = std::max(scale - 0.1f, kPlatformScale);
    ScaleTo(played->transform(), scale);
  }
  for (float height = played->transform().localPosition().y; height > 0.001f;) {
    co_await engine::WaitSeconds{kStepSeconds};
    if (!played) co_return;
    height = std::max(height - 0.05f, 0.0f);
    SetHeight(played->transform(), height);
  }
}

// Takes its two slots from the last overlap that `DetectMerge` recorded. The grabbed card is
// upgraded and keeps its slot, while the other is filled again and dealt back into its own, so the
// hand keeps its size.
engine::Routine BattleHand::MergeCards() {
  BattleCard* grabbedCard = CardAt(grabbedCardId);
  BattleCard* other = CardAt(otherCardId);
  if (!grabbedCard || !other || grabbedCard == other) co_return;
  engine::Ref<BattleCard> grabbed(*grabbedCard);
  engine::Ref<BattleCard> consumed(*other);
  StopLift(*grabbedCard);
  SetInput(false);
  // Done before the first wait: with no card grabbed, `DetectMerge` returns early and can't change
  // the flags or slots during the animation.
  for (const auto& ref : handCards)
    if (BattleCard* c = ref.get()) {
      c->isDuplicated = false;
      c->isGrabbed = false;
    }
  if (BattleController* battle = Battle()) battle->isCardMerging = false;
  engine::Transform& g = grabbedCard->transform();
  engine::DOLocalMove(g, kMergeRight, kReturnSeconds);
  engine::DOLocalMove(other->transform(), kMergeLeft, kReturnSeconds);
  for (float scale = g.localScale().x; scale > kRestScale + 0.01f;) {
    co_await engine::WaitSeconds{kStepSeconds};
    if (!grabbed) co_return;
    scale = std::max(scale - 0.1f, kRestScale);
    ScaleTo(grabbed->transform(), scale);
  }
  co_await engine::WaitSeconds{kMergeWait};
  if (!grabbed || !consumed) co_return;
  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX("Battle Card Merge");
  engine::DOLocalMove(grabbed->transform(), kMergeMiddle, kReturnSeconds);
  engine::DOLocalMove(consumed->transform(), kMergeMiddle, kReturnSeconds);
  // Hides the consumed card at once, so only the grabbed one is seen gliding to the middle.
  ScaleTo(consumed->transform(), 0);
  grabbed->SetMergedCard();
  grabbed->ResetMergedCard();
  consumed->ResetMergedCard();
  co_await engine::WaitSeconds{kMergeWait};
  if (!grabbed || !consumed) co_return;
  const int count = static_cast<int>(handCards.size());
  // The consumed object is reused as the replacement: it jumps to the deck, regains its size, is
  // filled as at the first deal and slides to its slot.
  consumed->transform().SetLocalPosition(deckPosition);
  ScaleTo(consumed->transform(), kRestScale);
  consumed->SetHandCards();
  engine::DOLocalMove(consumed->transform(), {SlotX(consumed->cardHandId, count), 0, 0},
                      kReturnSeconds);
  // Lets the replacement's 0.4 second slide finish before the merged card heads back.
  co_await engine::WaitSeconds{kMergeWait};
  if (!grabbed) co_return;
  engine::DOLocalMove(grabbed->transform(), {SlotX(grabbed->cardHandId, count), 0, 0},
                      kReturnSeconds);
  SpreadNeighbours(grabbed->cardHandId, -1);
  co_await engine::WaitSeconds{kMergeEnableWait};
  if (grabbed) grabbed->gameObject().tag = BattleCard::kFetchTag;
  SetInput(true);
  const GameManager* game = GameManager::instance.get();
  // The hint appears only while `battlesLevelNo` is 0 and neither side has scored a round.
  if (BattleController* battle = Battle(); battle && game && game->battlesLevelNo == 0 &&
                                           battle->playerHitCounter + battle->npcHitCounter == 0)
    battle->ShowFightHint();
}

void BattleHand::Lift(int number) {
  // The handle is kept so that `StopLift` can cancel the lift; the other actions run to their end.
  _lift = StartRoutine(CardScaleSelect(number));
}

void BattleHand::Return(int number) {
  StartRoutine(CardScaleUnSelect(number));
}

void BattleHand::Play(int number, engine::Transform& platformPosition) {
  StartRoutine(CardPutOnPlatform(number, platformPosition));
}

void BattleHand::Merge() {
  StartRoutine(MergeCards());
}

void BattleHand::MoveCardPosition(int number, engine::Vec3 offset) {
  if (BattleCard* card = CardAt(number)) card->transform().Translate(offset);
}

// Reaches only cards still in the hand, and also withdraws the controller's merge flag.
void BattleHand::ClearFlags() {
  for (const auto& ref : handCards)
    if (BattleCard* card = ref.get()) {
      card->isDuplicated = false;
      card->isGrabbed = false;
      card->ResetMergedCard();
    }
  if (BattleController* battle = Battle()) battle->isCardMerging = false;
}

void BattleHand::Update() {
  if (handPlayer == PlayerType::User) DetectMerge();
}

void BattleHand::DetectMerge() {
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->duplicates_enabled) return;
  BattleCard* grabbed = nullptr;
  for (const auto& ref : handCards)
    if (BattleCard* card = ref.get(); card && card->isGrabbed) grabbed = card;
  BattleController* battle = Battle();
  // Leaves without resetting anything, so when the touch ends the merge flag and the two slots
  // keep their last values for the release to act on.
  if (!grabbed || !battle || !battle->isTouched) return;
  BattleCard* overlapped = nullptr;
  const engine::Vec3 at = grabbed->transform().position();
  for (const auto& ref : handCards) {
    BattleCard* other = ref.get();
    if (!other || other == grabbed || !other->isDuplicated) continue;
    const engine::Vec3 there = other->transform().position();
    // The sum of both half widths, the grabbed card's at its current scale and the other's at
    // scale 1. At scale 1.8 the reach is 0.17 * 2.8 = 0.476 across and 0.24 * 2.8 = 0.672 in
    // depth.
    const float reachX = kHalfWidth * (grabbed->transform().localScale().x + 1);
    const float reachZ = kHalfDepth * (grabbed->transform().localScale().z + 1);
    // If several marked cards overlap, the last one in hand order wins.
    if (std::abs(at.x - there.x) < reachX && std::abs(at.z - there.z) < reachZ) overlapped = other;
  }
  for (const auto& ref : handCards)
    if (BattleCard* card = ref.get(); card && card != overlapped && card != grabbed)
      card->ResetMergedCard();
  // Dragging off the other card takes the merge back, so a release there no longer counts as one.
  if (!overlapped) {
    grabbed->ResetMergedCard();
    battle->isCardMerging = false;
    return;
  }
  grabbed->otherCard = engine::Ref<BattleCard>(*overlapped);
  grabbed->isTriggered = true;
  overlapped->isTriggered = true;
  battle->isCardMerging = true;
  // Stored as slots because `Merge` takes no arguments and looks both cards up again when it
  // starts.
  grabbedCardId = grabbed->cardHandId;
  otherCardId = overlapped->cardHandId;
  for (BattleCard* card : {grabbed, overlapped})
    if (engine::GameObject* frame = card->cardFrame.get()) frame->SetActive(true);
}

}  // namespace deckrunner
