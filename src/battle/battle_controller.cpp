/*
 * Runs a battle from the first touch to the payout. Touches lift, drag and release a card of the
 * player's hand; releasing it over the platform starts a routine in which the computer answers,
 * the two powers are compared and the counters rise. That routine then either opens input for
 * another round or ends the battle. isInputEnabled is the gate for all touches and stays shut
 * while a round plays. A finished battle goes to the tournament in version 3; otherwise a win
 * offers the winnings, which are paid at most once, directly or after a reward video.
 */
#include "battle/battle_controller.h"

#include <cmath>
#include <string>

#include "battle/battle_card.h"
#include "battle/battle_dump.h"
#include "battle/battle_hand.h"
#include "battle/battle_rules.h"
#include "battle/battle_tournament.h"
#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/script/state_dump.h"
#include "platform/tween/tweening.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "presentation/audio_controller.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {

engine::Ref<BattleController> BattleController::instance;

namespace {

constexpr const char* kMergeHint = "Battle Hand Merge Animation";
constexpr const char* kFightHint = "Battle Hand Fight Animation";
constexpr float kTouchRayLength = 10;
constexpr float kTurnWait = 0.5f;
constexpr float kHitEffectLifetime = 2;
constexpr float kBannerSeconds = 1.2f;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kCyan{0, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

GameManager* Game() {
  return GameManager::instance.get();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void PlayClip(const engine::Ref<engine::GameObject>& platform, const char* clip) {
  if (engine::GameObject* p = platform.get())
    if (auto* animation = p->GetComponent<engine::Animation>()) animation->Play(clip);
}

// The template may be empty, in which case nothing is spawned. The effect is removed after two
// seconds, so the effects of earlier rounds do not pile up.
void SpawnEffect(engine::World& world, const ObjectTemplate& effect, engine::Vec3 at) {
  if (!effect) return;
  engine::GameObject& spawned = effect(world, nullptr);
  spawned.transform().SetPosition(at);
  world.Destroy(spawned, kHitEffectLifetime);
}

void Pop(const engine::Ref<engine::TextMesh>& text, const engine::Ref<engine::Animation>& pop,
         int value) {
  if (engine::TextMesh* t = text.get()) t->SetText(std::to_string(value));
  if (engine::Animation* a = pop.get()) a->Play();
}

// The card slides off its platform towards its owner's side while it shrinks, then goes.
void SlideAway(engine::World& world, BattleCard* card, engine::Vec3 to, float seconds) {
  if (!card) return;
  engine::Transform& t = card->transform();
  // Both tweens run side by side, and the object is destroyed 0.05 seconds after they should be
  // done, so that they do not lose their target midway: a slide of 0.5 seconds ends with removal
  // at 0.55.
  engine::DOLocalMove(t, to, seconds);
  engine::DOScale(t, 0.0f, seconds);
  world.Destroy(card->gameObject(), seconds + 0.05f);
}

}  // namespace

// Cards from position startingCardsCount onwards start locked: with a count of 3, positions 0 to 2
// can be played and 3 is the first locked one. This is decided before the hands are dealt, since
// dealing shows the lock state.
void BattleController::Awake() {
  instance = engine::Ref<BattleController>(*this);
  for (const engine::Ref<BattleHand>& hand : {playerHand, npcHand})
    if (BattleHand* h = hand.get())
      for (std::size_t i = 0; i < h->handCards.size(); ++i)
        if (BattleCard* card = h->handCards[i].get())
          card->isLocked = static_cast<int>(i) >= startingCardsCount;
  // The first counter holds the rounds still to play, the second the hand position of the next
  // card to unlock. Both fall by one when a round is played.
  cardsToPlayCount = cardsToUnlock = startingCardsCount;
  const engine::Ref<BattleController> self(*this);
  RewardReceivers& receivers = AdRewardReceivers();
  // The kept handles are needed to unregister in OnDestroy. The callbacks test `self` because a
  // reward may be granted after the battle has gone.
  _unlockReward =
      receivers.Register(RewardVideoType::UnlockExtraBattleCard, [self](const RewardGrant&) {
        if (self) self->UnlockCard();
      });
  _collectReward = receivers.Register(RewardVideoType::BattleCollect, [self](const RewardGrant&) {
    if (self) self->RewardBattleCollectMultiplier();
  });
  RegisterBattleDump();
}

void BattleController::OnDestroy() {
  AdRewardReceivers().Unregister(_unlockReward);
  AdRewardReceivers().Unregister(_collectReward);
  // The instance is cleared only if it is still this one, so a controller that has already taken
  // over is not wiped out.
  if (instance.get() == this) instance.reset();
}

void BattleController::Start() {
  _sceneStart = world().time().timeSinceLevelLoad;
  GameManager* game = Game();
  if (game) {
    // The level before may have ended won or lost; this battle has its own result.
    if (game->HasWon()) game->SetHasWon(false);
    if (game->HasLost()) game->SetHasLost(false);
    game->playingState = PlayingState::Battling;
  }
  // The number of locked cards is what the hand holds beyond the starting count: five cards with
  // three to start gives "2 Battle Cards to Unlock".
  const BattleHand* hand = playerHand.get();
  const int extra = hand ? static_cast<int>(hand->handCards.size()) - startingCardsCount : 0;
  if (Analytics* analytics = Analytics::instance.get()) {
    analytics->SuggestRewardAdAnalytics(std::to_string(extra) + " Battle Cards to Unlock");
    if (game && (game->battle_version == 1 || game->battle_version == 2))
      analytics->BattleLevelStarted();
  }
}

// Touches are handled before readiness, so input opened by Readiness takes effect from the next
// frame. The battle time is rounded to whole seconds: 12.6 is kept as 13.
void BattleController::Update() {
  TouchControls();
  Readiness();
  battleTime = static_cast<int>(std::nearbyint(world().time().timeSinceLevelLoad - _sceneStart));
}

// Follows the ray to where it crosses the height dragPlaneHeight: from height 10 with a downward
// slope of -0.9, a plane at 1 is met at distance 10. A ray almost level with the plane, or one
// that would meet it behind its origin, gives no point.
std::optional<engine::Vec3> BattleController::OnDragPlane(engine::Vec2 screen) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
  const float distance = (dragPlaneHeight - ray.origin.y) / ray.direction.y;
  if (distance < 0) return std::nullopt;
  return ray.GetPoint(distance);
}

void BattleController::TouchControls() {
  const engine::Input& input = world().Module<engine::Input>();
  if (input.touchCount() != 1 || !isInputEnabled) return;
  const engine::Touch& touch = input.GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began: {
      const auto* ui = world().FindModule<engine::UiSystem>();
      if (ui && ui->IsPointerOverUi(touch.fingerId)) return;
      BeginTouch(touch.position);
      return;
    }
    // A moving finger that holds no card tries to pick one up, so a card can also be caught by
    // sliding onto it.
    case engine::TouchPhase::Moved:
      if (isTouched)
        DragTouch(touch.position);
      else
        BeginTouch(touch.position);
      return;
    // A resting finger adds no movement, but the test for being over the platform is still
    // repeated.
    case engine::TouchPhase::Stationary:
      if (isTouched) DragTouch(touch.position);
      return;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      if (isTouched) EndTouch();
      return;
    case engine::TouchPhase::None:
      return;
  }
}

// The first touch let through starts the battle, whether or not it hits a card. From then on
// Readiness does nothing, so the hint text is not brought back.
void BattleController::BeginTouch(engine::Vec2 position) {
  if (!hasBattleStarted) {
    Show(tutorialTextPanel, false);
    hasBattleStarted = true;
  }
  const engine::Camera* camera = engine::Camera::main();
  BattleHand* hand = playerHand.get();
  if (!camera || !hand) return;
  const engine::Ray ray = camera->ScreenPointToRay(position);
  const auto hit = world().Module<engine::Physics>().Raycast(ray.origin, ray.direction,
                                                             kTouchRayLength, battleCardsLayers);
  if (!hit || !hit->collider) return;
  engine::GameObject& object = hit->collider->gameObject();
  // A locked card cannot be lifted. It asks for the reward video, and the grant comes back through
  // the receiver registered in Awake, which calls UnlockCard.
  if (object.CompareTag(BattleCard::kLockedTag)) {
    if (AdsManager* ads = AdsManager::instance.get()) ads->UnlockExtraBattleCardRewardVideo();
    return;
  }
  if (!object.CompareTag(BattleCard::kFetchTag) || isTouched) return;
  const BattleCard* card = object.GetComponent<BattleCard>();
  // The tag alone does not say whose card it is, so the card must also belong to the player's
  // hand.
  if (!card || card->hand() != hand) return;
  // The starting point is stored so that the first drag step measures from this touch and not from
  // where an earlier one ended.
  if (GameManager* game = Game()) game->swipe = position;
  isTouched = true;
  handCardId = card->cardHandId;
  hand->Lift(handCardId);
}

// Moves the held card by the difference between the old and the new pointer position on the table,
// so the card keeps its offset from the finger instead of jumping to it. If either position misses
// the drag plane, the card stays where it is for that step.
void BattleController::DragTouch(engine::Vec2 position) {
  GameManager* game = Game();
  BattleHand* hand = playerHand.get();
  if (!game || !hand) return;
  const engine::Vec2 last = game->swipe;
  touchDrag = (position - last) * world().time().deltaTime * 0.25f;
  game->swipe = position;
  // The card follows the pointer: it moves as far on the table as the pointer did.
  const auto from = OnDragPlane(last);
  const auto to = OnDragPlane(position);
  if (from && to) hand->MoveCardPosition(handCardId, {to->x - from->x, 0, to->z - from->z});
  const BattleCard* card = hand->CardAt(handCardId);
  if (card && card->transform().localPosition().z > platformReach) {
    // While the merge hint plays, reaching the platform is not marked, so releasing the card there
    // does not play it.
    if (TutorialPlaying(kMergeHint)) return;
    PlatformColor(kCyan);
    isCardOnPlatform = true;
  } else {
    PlatformColor(kWhite);
    isCardOnPlatform = false;
  }
}

// A release has three outcomes, tested in this order: play the card if it is over the platform,
// merge it if a merge is pending, or put it back. The platform wins when both of the first two
// hold.
void BattleController::EndTouch() {
  isTouched = false;
  PlatformColor(kWhite);
  BattleHand* hand = playerHand.get();
  if (!hand) return;
  if (isCardOnPlatform) {
    isCardOnPlatform = false;
    const BattleCard* card = hand->CardAt(handCardId);
    engine::GameObject* platform = playerPlatformPosition.get();
    if (!card || !platform) return;
    // The power is noted before the card leaves the hand, because handCardId refers to a position
    // in the hand. CardsBattle compares this stored number.
    playerCardPower = card->cardPower;
    _roundPlaying = true;
    hand->Play(handCardId, platform->transform());
    if (engine::Animation* hint = tutorialHandPanel.get()) hint->gameObject().SetActive(false);
    // Input is shut at once so that no second card can be lifted while the computer answers.
    isInputEnabled = false;
    StartRoutine(NpcCardPlay());
  } else if (isCardMerging) {
    hand->Merge();
    if (engine::Animation* hint = tutorialHandPanel.get()) hint->gameObject().SetActive(false);
    isInputEnabled = false;
  } else {
    hand->Return(handCardId);
  }
}

// Opens input before the first touch, once both hands have been ready and neither is still
// dealing. The two ready flags stay set once raised, so the hands need not become ready in the
// same frame.
void BattleController::Readiness() {
  if (hasBattleStarted) return;
  const BattleHand* player = playerHand.get();
  const BattleHand* npc = npcHand.get();
  if (player && player->IsHandReady()) isPlayerCardsReady = true;
  if (npc && npc->IsHandReady()) isNpcCardsReady = true;
  if (!isInputEnabled && isPlayerCardsReady && isNpcCardsReady &&
      !(player && player->IsDealing()) && !(npc && npc->IsDealing()))
    isInputEnabled = true;
  const GameManager* game = Game();
  if (!game) return;
  const BattleTournament* tournament = BattleTournament::instance.get();
  const bool laterRound = game->battle_version == 3 && tournament && tournament->playerRound() > 0;
  // Later battles and later tournament rounds get the line of text. Only a player's first battle
  // goes on to the animated hand below.
  if (game->battlesLevelNo > 0 || laterRound) {
    Show(tutorialTextPanel, isInputEnabled);
    return;
  }
  engine::Animation* hint = tutorialHandPanel.get();
  if (!hint) return;
  // Acting only when the visibility changes keeps the clip from being started again every frame.
  if (hint->gameObject().activeSelf() != isInputEnabled) {
    hint->gameObject().SetActive(isInputEnabled);
    bool fight = !game->duplicates_enabled;
    if (game->battle_version == 3 && !game->tournament_tutorial && player) {
      const BattleCard* a = player->CardAt(0);
      const BattleCard* b = player->CardAt(1);
      const CardLevelData* level =
          a && a->cardData && a->cardLevel >= 0 &&
                  a->cardLevel < static_cast<int>(a->cardData->cardLevelData.size())
              ? &a->cardData->cardLevelData[static_cast<std::size_t>(a->cardLevel)]
              : nullptr;
      // The merge hint needs two cards that look mergeable: levels 1 and 1 keep it, while levels 1
      // and 2, a missing card or the rarity "Heirloom" switch to the fight hint.
      fight = fight || !a || !b || a->cardLevel != b->cardLevel ||
              (level && level->rarity == "Heirloom");
    }
    if (isInputEnabled) SetTutorialClip(fight ? kFightHint : kMergeHint);
  }
}

void BattleController::SetTutorialClip(const char* clip) {
  if (engine::Animation* hint = tutorialHandPanel.get()) {
    hint->clip = clip;
    hint->Play(clip);
  }
}

// The panel must be visible as well as set to the clip, since a hidden hint keeps its last clip
// and would otherwise go on blocking the platform.
bool BattleController::TutorialPlaying(const char* clip) const {
  const engine::Animation* hint = tutorialHandPanel.get();
  return hint && hint->gameObject().activeInHierarchy() && hint->currentClip() == clip;
}

void BattleController::ShowFightHint() {
  if (engine::Animation* hint = tutorialHandPanel.get()) {
    // The panel is switched on before the clip is played, because EndTouch hides it after a play
    // or a merge.
    hint->gameObject().SetActive(true);
    SetTutorialClip(kFightHint);
  }
}

void BattleController::PlatformColor(engine::Color color) {
  if (engine::GameObject* platform = playerPlatform.get())
    if (auto* renderer = platform->GetComponentInChildren<engine::MeshRenderer>())
      for (const auto& material : renderer->materials)
        if (material) material->color = color;
}

// The computer always plays the card at position 0. It is lifted, shown for half a second and then
// played, and its power is noted first, just as for the player's card.
engine::Routine BattleController::NpcCardPlay() {
  co_await engine::WaitSeconds{kTurnWait};
  BattleHand* npc = npcHand.get();
  if (!npc || !npc->CardAt(0)) {
    _roundPlaying = false;
    co_return;
  }
  npc->Lift(0);
  co_await engine::WaitSeconds{kTurnWait};
  // The card is looked up again because the hand may have changed during the wait.
  BattleCard* card = npc->CardAt(0);
  engine::GameObject* platform = npcPlatformPosition.get();
  if (!card || !platform) co_return;
  npcCardPower = card->cardPower;
  npc->Play(0, platform->transform());
  // Both counters fall together once both sides have played: with 3 and 3, the first round leaves
  // two rounds to play and position 2 as the next card to unlock.
  cardsToPlayCount -= 1;
  cardsToUnlock -= 1;
  co_await CardsBattle();
}

// Settles one round in three steps of half a second: a pause before the hit, the flash, and the
// clearing of the platforms. Together with the two waits in NpcCardPlay, input stays shut for
// about 2.5 seconds after the player releases a card.
engine::Routine BattleController::CardsBattle() {
  co_await engine::WaitSeconds{kTurnWait};
  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX("Battle Hit");
  engine::GameObject* playerSpot = playerPlatformPosition.get();
  engine::GameObject* npcSpot = npcPlatformPosition.get();
  // The cards are found under their platform spots, but either may be missing. The result does not
  // depend on them, since it uses the two stored powers.
  BattleCard* mine = playerSpot ? playerSpot->GetComponentInChildren<BattleCard>() : nullptr;
  BattleCard* theirs = npcSpot ? npcSpot->GetComponentInChildren<BattleCard>() : nullptr;
  const bool playerWins = battle_rules::PlayerWinsRound(playerCardPower, npcCardPower);
  // This must be set before the counter goes up below, because the canvas takes the raised counter
  // as the sign to read the winner's name.
  lastRoundWinner = playerWins ? "player" : "npc";
  BattleCard* loser = playerWins ? theirs : mine;
  VariablesExtensions::HapticFeedback(playerWins ? engine::HapticPattern::Success
                                                 : engine::HapticPattern::Failure);
  PlayClip(playerWins ? playerPlatform : npcPlatform,
           playerWins ? "Player Card Battle Hit Animation" : "NPC Card Battle Hit Animation");
  PlayClip(playerWins ? npcPlatform : playerPlatform,
           playerWins ? "NPC Card Battle Damage Animation" : "Player Card Battle Damage Animation");
  if (engine::GameObject* spot = playerWins ? npcSpot : playerSpot)
    SpawnEffect(world(), playerWins ? playerHitParticles : npcHitParticles,
                spot->transform().position());
  // The burn runs alongside this routine and is not waited for, so the flash and the hit clips
  // play at the same time.
  if (loser) loser->StartRoutine(loser->CardKilled());
  // Both platforms flash in the same colour, which tells the player's result: green for a round
  // won and red for one lost.
  const engine::Color flash = playerWins ? kGreen : kRed;
  PlatformColor(flash);
  if (engine::GameObject* platform = npcPlatform.get())
    if (auto* renderer = platform->GetComponentInChildren<engine::MeshRenderer>())
      for (const auto& material : renderer->materials)
        if (material) material->color = flash;
  (playerWins ? playerHitCounter : npcHitCounter) += 1;
  co_await engine::WaitSeconds{kTurnWait};
  PlatformColor(kWhite);
  if (engine::GameObject* platform = npcPlatform.get())
    if (auto* renderer = platform->GetComponentInChildren<engine::MeshRenderer>())
      for (const auto& material : renderer->materials)
        if (material) material->color = kWhite;
  BattleCard* winner = playerWins ? mine : theirs;
  // The winning card slides to its owner's side, -0.4 for the player and 0.4 for the computer. The
  // losing card is given its own position as the target, so it shrinks on the spot in half the
  // time.
  SlideAway(world(), winner, {0.8f, 0, playerWins ? -0.4f : 0.4f}, 0.5f);
  SlideAway(world(), loser, loser ? loser->transform().localPosition() : engine::Vec3{}, 0.25f);
  if (playerWins)
    Pop(playerHitCounterText, playerHitCounterAnimation, playerHitCounter);
  else
    Pop(npcHitCounterText, npcHitCounterAnimation, npcHitCounter);
  co_await engine::WaitSeconds{kTurnWait};
  _roundPlaying = false;
  // With rounds left the player may lift again; otherwise the battle ends. Unlocking a pair of
  // cards can raise the count before this test and so add a round.
  if (cardsToPlayCount > 0) {
    handCardId = 0;
    isInputEnabled = true;
  } else {
    EndBattle();
  }
}

// Opens the next locked card of the player's hand. The check for isLocked makes a repeated grant
// harmless when that position is already open or empty.
void BattleController::UnlockCard() {
  BattleHand* player = playerHand.get();
  if (!player) return;
  BattleCard* card = player->CardAt(cardsToUnlock);
  if (!card || !card->isLocked) return;
  card->UnlockCard();
  const GameManager* game = Game();
  // A further round needs a further card on both sides, so cardsToPlayCount rises only when the
  // computer opens one too. From 3 and 3, a matched unlock gives 4 and 4. Without a matching card
  // the number of rounds stays the same and the player just has more cards to choose from.
  if (game && game->ai_extra_cards)
    if (BattleHand* npc = npcHand.get())
      if (BattleCard* answer = npc->CardAt(cardsToPlayCount); answer && answer->isLocked) {
        answer->UnlockCard();
        cardsToPlayCount += 1;
      }
  cardsToUnlock += 1;
}

void BattleController::EndBattle() {
  // Set before anything else so that the battle is counted and recorded once. The canvas also
  // reads it to decide whether result panels may show.
  if (_hasEnded) return;
  _hasEnded = true;
  GameManager* game = Game();
  if (!game) return;
  // Tournament rounds leave here: the tournament decides what follows, and neither battlesLevelNo
  // nor the winnings are touched.
  if (game->battle_version == 3) {
    BattleTournament* tournament = BattleTournament::instance.get();
    if (!tournament) {
      engine::Log::Warning(
          "battle: a tournament round ended without a tournament; back to the runner");
      game->RestartFunction();
      return;
    }
    const bool won = battle_rules::PlayerWinsBattle(playerHitCounter, npcHitCounter);
    BattleTournament::RecordBattle(won);
    if (won)
      tournament->RoundWinning();
    else
      tournament->LosingRound();
    return;
  }
  // The number before the increase is kept, because the win rule, the reward and the choice of
  // buttons all depend on whether this was the first battle.
  const int finishedBefore = game->battlesLevelNo;
  game->battlesLevelNo += 1;
  // The first battle counts as won whatever the score, so 1 - 2 still leads to the winnings panel.
  const bool won =
      finishedBefore <= 0 || battle_rules::PlayerWinsBattle(playerHitCounter, npcHitCounter);
  winningAmount = battle_rules::BattleWinnings(finishedBefore, game->first_battle_reward,
                                               game->levelNo, playerHitCounter, npcHitCounter);
  game->winningsAmount = winningAmount;
  if (Analytics* analytics = Analytics::instance.get()) analytics->BattleFinish(won, battleTime);
  BattleTournament::RecordBattle(won);
  if (!won) {
    // A loss pays nothing. Setting the flag is enough to bring up the canvas's losing panel.
    game->SetHasLost(true);
    return;
  }
  const bool first = finishedBefore <= 0;
  // After the first battle just the free claim button is shown; later ones offer the wheel and the
  // button to decline it.
  Show(claimButton, !first);
  Show(noThanksButton, !first);
  Show(claimButtonFree, first);
  Show(winningCurrencyPanel, true);
}

void BattleController::CollectButtonFunction(bool isFree) {
  if (_hasCollected) return;
  if (isFree) {
    Collect(winningAmount);
    return;
  }
  // Nothing is paid here. The amount follows when the video's reward arrives in
  // RewardBattleCollectMultiplier, and until then the plain winnings can still be taken.
  if (AdsManager* ads = AdsManager::instance.get()) ads->BattleCollectMultiplierButton();
}

void BattleController::RewardBattleCollectMultiplier() {
  if (_hasCollected) return;
  const GameManager* game = Game();
  // The multiplier is held to at least 1, so an unset value of 0 still pays the plain amount;
  // winnings of 200 with a multiplier of 3 pay 600.
  const float multiplier = game ? static_cast<float>(std::max(game->rewardSellMultiplier, 1)) : 1;
  Collect(winningAmount * multiplier);
}

void BattleController::Collect(float amount) {
  // Both ways of collecting test this flag, so a reward that arrives after the player declined
  // does not pay a second time.
  _hasCollected = true;
  Show(winningCurrencyPanel, false);
  GameManager* game = Game();
  if (!game) return;
  game->SetCurrency(game->Currency() + amount);
  if (Analytics* analytics = Analytics::instance.get()) analytics->PlayerGetMoney("Battle", amount);
  // The win is flagged only now, after the payment, and this is what makes the canvas show the
  // victory panel with its button back to the runner.
  game->SetHasWon(true);
  if (const auto& refresh = Hooks().refreshMoneyText) refresh();
}

}  // namespace deckrunner
