/*
 * Prepares the pickups on the course and pays them out once the runner card touches them. Start
 * works by collectableType: money is scaled to the level, while a skin pickup settles which skin
 * it offers or destroys itself when none is left. The first collider tagged "Card" then passes
 * through OnTriggerEnter to Take, which picks the branch that credits the player and hides the
 * model. Skin set-up leaves its choice in HandSkinNumber or cardBackSkinNumber for that branch to
 * hand to a hook, so Start has to run before the pickup. Progress shared between levels, such as
 * the next skin to offer, lives in GameManager.
 */
#include "runner/collectables/collectables_controller.h"

#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "presentation/audio_controller.h"
#include "presentation/main_canvas.h"
#include "runner/card/card_controller.h"
#include "runner/player/player_controller.h"
#include "services/analytics.h"

namespace deckrunner {
namespace {

// Keys the chest room takes; more are not kept.
constexpr int kMaximumKeys = 3;
constexpr float kLinearMoneyFactor = 1.1f;

// An empty ref is skipped here and in the two helpers below, so a pickup without a model,
// particles or audio still pays out.
void Hide(const engine::Ref<engine::GameObject>& model) {
  if (engine::GameObject* object = model.get()) object->SetActive(false);
}

void Play(const engine::Ref<engine::ParticleSystem>& particles) {
  if (engine::ParticleSystem* system = particles.get()) system->Play();
}

void PlaySound(const std::string& name) {
  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX(name);
}

// The sign is tested before the cast, because a negative number turned into size_t would become a
// huge index. With three locks, skin 3 reads as not owned.
bool Owned(const std::vector<bool>& locks, int skin) {
  return skin >= 0 && static_cast<std::size_t>(skin) < locks.size() &&
         locks[static_cast<std::size_t>(skin)];
}

// A missing holder gives an empty list, which makes the skin count 0 and so leads OfferedSkin to
// offer nothing.
std::vector<engine::GameObject*> Children(const engine::Ref<engine::GameObject>& holder) {
  engine::GameObject* object = holder.get();
  return object ? object->transform().children() : std::vector<engine::GameObject*>{};
}

// Shows the offered skin's model and hides the others, and returns the models on offer.
std::vector<engine::Ref<engine::GameObject>> ShowOffered(
    const std::vector<engine::GameObject*>& models, int count, int offered) {
  std::vector<engine::Ref<engine::GameObject>> skins;
  for (std::size_t i = 0; i < models.size(); ++i) {
    // Models from `count` on are hidden but left out of the result: with five models, a count of 4
    // and skin 2 offered, the result holds models 0 to 3 and only model 2 is shown.
    if (static_cast<int>(i) < count) skins.emplace_back(*models[i]);
    models[i]->SetActive(static_cast<int>(i) == offered);
  }
  return skins;
}

// The runner card flips and the hand celebrates, as when the card changes.
void CelebrateOnCard() {
  if (CardController* card = CardController::instance.get())
    if (engine::Animator* animator = card->cardAnimator.get()) animator->SetTrigger("cardUpgrade");
  if (PlayerController* player = PlayerController::instance.get()) player->HandUpgradeAnimation();
}

}  // namespace

std::optional<int> CollectablesController::OfferedSkin(int count, int toSpawn,
                                                       const std::vector<bool>& locks) {
  // The search comes first because it also answers whether anything is left to offer. With count 4
  // and only skin 2 not owned, toSpawn 1 gives 1 even though that skin is owned, toSpawn 4 falls
  // back to 2, and with skin 2 owned as well the result is empty.
  std::optional<int> firstNotOwned;
  for (int skin = 0; skin < count && !firstNotOwned; ++skin)
    if (!Owned(locks, skin)) firstNotOwned = skin;
  if (!firstNotOwned) return std::nullopt;
  if (toSpawn >= 0 && toSpawn < count) return toSpawn;
  return firstNotOwned;
}

void CollectablesController::Start() {
  GameManager* game = GameManager::instance.get();
  // The skin set-up methods dereference the GameManager without a test of their own and rely on
  // this return.
  if (!game) return;
  switch (collectableType) {
    case CollectableType::Money:
      // Scaled in place, so this must happen once per pickup. A base of 10 on level 3 becomes 30,
      // or 11 in linear progression.
      moneyAmount *=
          game->linear_progression ? kLinearMoneyFactor : static_cast<float>(game->levelNo);
      break;
    case CollectableType::HandSkin:
      SetUpHandSkin();
      break;
    case CollectableType::CardBackSkin:
      SetUpCardBackSkin();
      break;
    case CollectableType::Key:
    case CollectableType::Gem:
      break;
  }
}

// Set-up and pickup both take their limit from here, so the skin offered and the advance of
// handSkinToSpawn agree on the range. Six models give 5 while gems_hand_card_enabled is set; the
// test for models keeps an empty holder at 0 instead of -1.
int CollectablesController::OfferableHandSkins() const {
  const int models = static_cast<int>(Children(HandSkinHolder).size());
  const GameManager* game = GameManager::instance.get();
  return game && game->gems_hand_card_enabled && models > 0 ? models - 1 : models;
}

void CollectablesController::SetUpHandSkin() {
  GameManager& game = *GameManager::instance;
  const int count = OfferableHandSkins();
  const std::optional<int> offered = OfferedSkin(count, game.handSkinToSpawn, game.handSkinLocks);
  // With nothing to offer, the level flag is cleared before the object goes, so that GameManager
  // does not announce a skin that is not on the course.
  if (!offered) {
    game.isLevelWithHandSkin = false;
    world().Destroy(gameObject());
    return;
  }
  HandSkinNumber = *offered;
  isHandSkinAvailable = true;
  HandSkins = ShowOffered(Children(HandSkinHolder), count, *offered);
  game.isLevelWithHandSkin = true;
}

// Follows the same steps as SetUpHandSkin, but every model under the holder counts; no card back
// is held out of the offer.
void CollectablesController::SetUpCardBackSkin() {
  GameManager& game = *GameManager::instance;
  const std::vector<engine::GameObject*> models = Children(cardBackSkinHolder);
  const int count = static_cast<int>(models.size());
  const std::optional<int> offered =
      OfferedSkin(count, game.cardBackSkinToSpawn, game.cardBackSkinLocks);
  if (!offered) {
    game.isLevelWithCardBackSkin = false;
    world().Destroy(gameObject());
    return;
  }
  cardBackSkinNumber = *offered;
  isCardBackSkinAvailable = true;
  cardBackSkins = ShowOffered(models, count, *offered);
  game.isLevelWithCardBackSkin = true;
}

void CollectablesController::OnTriggerEnter(engine::Collider& other) {
  if (isTriggered || !other.gameObject().CompareTag("Card")) return;
  // Set before Take, so a second "Card" collider entering the trigger cannot pay the pickup again.
  isTriggered = true;
  VariablesExtensions::HapticFeedback(engine::HapticPattern::LightImpact);
  Take();
}

void CollectablesController::Take() {
  switch (collectableType) {
    case CollectableType::Money:
      TakeMoney();
      break;
    case CollectableType::Key:
      TakeKey();
      break;
    case CollectableType::HandSkin:
      TakeHandSkin();
      break;
    case CollectableType::CardBackSkin:
      TakeCardBackSkin();
      break;
    case CollectableType::Gem:
      TakeGem();
      break;
  }
}

// moneyAmount is already scaled by Start, and the same figure goes to the currency and to
// analytics. Each service is tested separately, so a missing one does not stop the others.
void CollectablesController::TakeMoney() {
  PlaySound("Cash SFX");
  if (GameManager* game = GameManager::instance.get())
    game->SetCurrency(game->Currency() + moneyAmount);
  if (Analytics* analytics = Analytics::instance.get())
    analytics->PlayerGetMoney("Collectable", moneyAmount);
  if (MainCanvas* canvas = MainCanvas::instance.get()) canvas->CurrencyTextAnimation();
  Hide(moneyModel);
  Play(moneyCollectedParticles);
}

void CollectablesController::TakeKey() {
  if (GameManager* game = GameManager::instance.get()) {
    // The hook runs even when the count is full: with 2 keys it receives 3, and with 3 keys it
    // receives 3 again.
    if (game->keysOwned < kMaximumKeys) ++game->keysOwned;
    if (Hooks().sideKeysAnimation) Hooks().sideKeysAnimation(game->keysOwned);
  }
  Hide(keyAnimation);
  Play(keyCollectedParticles);
}

void CollectablesController::TakeHandSkin() {
  // Moves the next offer on by one and stops at the number of offerable skins. With 5 of them, 4
  // becomes 5 and stays there; from then on OfferedSkin falls back to the first skin not owned.
  if (GameManager* game = GameManager::instance.get();
      game && game->handSkinToSpawn < OfferableHandSkins())
    ++game->handSkinToSpawn;
  // Passes the number stored by Start, not handSkinToSpawn, which has just moved on. Without the
  // flag, a pickup that was never set up would hand out skin 0, the default.
  if (isHandSkinAvailable && Hooks().changeHandSkin) Hooks().changeHandSkin(true, HandSkinNumber);
  CelebrateOnCard();
  Hide(HandSkinHolder);
}

void CollectablesController::TakeCardBackSkin() {
  // The limit is the full number of card-back models, matching the count used in
  // SetUpCardBackSkin.
  if (GameManager* game = GameManager::instance.get();
      game && game->cardBackSkinToSpawn < static_cast<int>(Children(cardBackSkinHolder).size()))
    ++game->cardBackSkinToSpawn;
  if (isCardBackSkinAvailable && Hooks().changeCardBackSkin)
    Hooks().changeCardBackSkin(true, cardBackSkinNumber);
  CelebrateOnCard();
  Hide(cardBackSkinHolder);
}

void CollectablesController::TakeGem() {
  PlaySound("Gem SFX");
  // A gem pickup is worth one gem whatever the level; moneyAmount plays no part.
  if (GameManager* game = GameManager::instance.get()) game->SetGems(game->Gems() + 1);
  if (MainCanvas* canvas = MainCanvas::instance.get()) canvas->GemsTextAnimation();
  Hide(gemModel);
  Play(gemCollectedParticles);
  if (Hooks().trackGemCollected) Hooks().trackGemCollected();
}

}  // namespace deckrunner
