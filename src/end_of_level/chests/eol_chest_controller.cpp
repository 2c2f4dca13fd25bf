/*
 * Opens a runway chest once an enemy has stayed in its trigger long enough, and gives out a card.
 * SetUp removes a chest that the save lists as opened; contact then runs the timer down until
 * OpenChest draws the card, records the chest and passes the card to the chest card screen or the
 * collection. The isTriggered flag keeps a chest from paying twice.
 */
#include "end_of_level/chests/eol_chest_controller.h"

#include <memory>

#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"

namespace deckrunner {
namespace {

constexpr const char* kEnemyTag = "Enemy Character";
// Any card level up to the last of a card line.
constexpr int kAnyLevel = 1000;

// An untagged collider also counts if the rigidbody it belongs to sits on a tagged object.
bool IsEnemy(engine::Collider& other) {
  if (other.CompareTag(kEnemyTag)) return true;
  engine::Rigidbody* body = other.attachedRigidbody();
  return body && body->gameObject().CompareTag(kEnemyTag);
}

// Points into the active save, so writes through it change the save itself; null until the save
// has loaded.
std::vector<bool>* OpenedChests() {
  SaveManager* save = SaveManager::instance.get();
  return save && save->hasLoaded ? &save->activeSave.playerSaveData.eolChestsOpened : nullptr;
}

engine::SpritePtr PictureOf(const CardData& card, int level) {
  if (level < 0 || level >= static_cast<int>(card.cardLevelData.size())) return nullptr;
  const engine::TexturePtr& texture =
      card.cardLevelData[static_cast<std::size_t>(level)].cardTexture;
  if (!texture) return nullptr;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = texture->name;
  sprite->texture = texture;
  return sprite;
}

}  // namespace

void EolChestController::Start() {
  StartRoutine(SetUp());
}

engine::Routine EolChestController::SetUp() {
  co_await engine::WaitUntil{[] {
    const SaveManager* save = SaveManager::instance.get();
    return save && save->hasLoaded;
  }};
  std::vector<bool>* opened = OpenedChests();
  if (!opened || chestId < 1) co_return;
  // Chest 3 uses entry 2. An id below 1 has left the routine before this, as the unsigned index
  // would wrap around.
  const auto index = static_cast<std::size_t>(chestId - 1);
  // Chests are numbered from 1 along the runway; a list that is short by more than one entry
  // (an older save) is filled up so that every chest has its own entry.
  if (opened->size() <= index)
    opened->resize(index + 1, false);
  else if ((*opened)[index])
    gameObject().SetActive(false);
}

void EolChestController::OnTriggerEnter(engine::Collider& other) {
  if (!IsEnemy(other)) return;
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->eol_final_jump_clearer_tiers_enabled) return;
  engine::GameObject* lookAt = _looakAtPoint.get();
  // Only announces the arrival and where to look; the opening is up to OnTriggerStay.
  OnEnemyReachesChest.Invoke(lookAt ? lookAt->transform() : transform());
}

// Subtracts the step that fits the running loop: 0.5 s at 0.02 s a step takes about 25 calls. The
// timer is not reset when the enemy leaves, so contact adds up.
void EolChestController::OnTriggerStay(engine::Collider& other) {
  if (!IsEnemy(other) || isTriggered) return;
  const engine::Time& time = world().time();
  triggerTimer -= time.inFixedStep ? time.fixedDeltaTime : time.deltaTime;
  if (triggerTimer <= 0) OpenChest();
}

void EolChestController::OpenChest() {
  if (isTriggered) return;
  bool isNewCard = false;
  int cardType = 0, cardId = 0, cardLevel = 0;
  float cardPrice = 0;
  const CardDataPtr card = VariablesExtensions::SetNewPackCard(
      PackCardType::Any, kAnyLevel, isNewCard, cardType, cardId, cardLevel, cardPrice);
  // Leaves isTriggered false, so the chest stays closed and the next contact step tries again.
  if (!card) {
    engine::Log::Warning("card chest " + std::to_string(chestId) + ": no card to give");
    return;
  }
  isTriggered = true;
  if (engine::GameObject* mark = questionMark.get()) mark->SetActive(false);
  if (engine::Animation* animation = chestAnimation.get()) animation->Play("Chest Open");
  prize = Prize{cardType, cardId, cardLevel, isNewCard};

  // The list may still be too short here if SetUp has not grown it, so it is resized before the
  // entry is written.
  if (std::vector<bool>* opened = OpenedChests(); opened && chestId >= 1) {
    const auto index = static_cast<std::size_t>(chestId - 1);
    if (opened->size() <= index) opened->resize(index + 1, false);
    (*opened)[index] = true;
  }
  if (const auto& offer = Hooks().setChestCard) {
    offer(PictureOf(*card, cardLevel), cardType, cardId, cardLevel);
  } else {
    // Without a chest card screen the card goes straight into the collection, so that an opened
    // chest never takes its card with it.
    engine::Log::Info("card chest " + std::to_string(chestId) +
                      ": no chest card screen, the card goes into the collection");
    VariablesExtensions::SaveCard(*card, cardLevel);
  }
}

}  // namespace deckrunner
