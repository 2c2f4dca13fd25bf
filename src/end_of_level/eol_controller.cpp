#include "end_of_level/eol_controller.h"

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweening.h"
#include "runner/camera/camera_holder.h"
#include "runner/card/card_controller.h"
#include "runner/player/player_controller.h"

namespace deckrunner {

engine::Ref<EolController> EolController::instance;

namespace {

constexpr const char* kCardTag = "Card";
constexpr float kSlideDuration = 0.5f;
constexpr float kBattleRoadBoardScale = 0.75f;

}  // namespace

void EolController::Awake() {
  instance = engine::Ref<EolController>(*this);
  Hooks().placeEolCard = [zone = engine::Ref<EolController>(*this)] {
    if (zone) zone->SetCardPlacement();
  };
}

void EolController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// Only the runner card finishes the level: a stray body (a pushed obstacle, a shard) reaching
// the zone first must not use up its one finish.
void EolController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kCardTag) || isEolTriggered) return;
  if (CardController* card = CardController::instance.get()) card->SaveLocalPositionAndRotation();
  EolTriggerFinish(other, true);
}

void EolController::EolTriggerFinish(engine::Collider& collider, bool hasWon) {
  if (isEolTriggered) return;
  isEolTriggered = true;
  if (hasWon)
    for (const auto& confetti : eolConfetti)
      if (confetti) confetti->Play();
  GameManager* game = GameManager::instance.get();
  CardController* card = CardController::instance.get();
  if (collider.CompareTag(kCardTag) && game) {
    if (game->eol_version == 1) {
      game->SetIsEol(true);
      SlideRunnerToMiddle();
      if (card) card->isEol = true;
    } else {
      if (card && card->levelBoard)
        engine::DOScale(card->levelBoard->transform(), kBattleRoadBoardScale, kSlideDuration);
      if (CameraHolder* camera = CameraHolder::instance.get())
        if (camera->windSpeed) camera->windSpeed->Play();
    }
  }
  SetCardPlacement();
}

// The runner's lateral position is its own x on a straight course and the hands holder's x on
// a curved one, where the runner itself stands on the path.
void EolController::SlideRunnerToMiddle() {
  PlayerController* player = PlayerController::instance.get();
  if (!player) return;
  if (player->IsCurved() && player->handsHolder)
    engine::DOLocalMoveX(player->handsHolder->transform(), 0, kSlideDuration);
  else
    engine::DOLocalMoveX(player->transform(), 0, kSlideDuration);
}

void EolController::SetCardPlacement() {
  const GameManager* game = GameManager::instance.get();
  const CardController* card = CardController::instance.get();
  if (!game || !card) return;
  const int slot =
      game->linear_progression ? card->cardLevel - card->LinearEolPage() : card->cardLevel;
  if (slot >= 0 && slot < static_cast<int>(characterCards.size()))
    currentCardPlacement = characterCards[slot];
}

}  // namespace deckrunner
