/*
 * Sets up the enemy of the final fight in timed steps and then keeps its display current. Start
 * launches a routine that waits for the save, copies the runner's card data, draws the card and,
 * after a pause, spawns the character on it. Spawning fills in the body, effects, health and power
 * and sets hasLoaded last, which is what lets Update begin its work. From then on the public
 * health field drives the bar, and in walls mode the character's height drives its lean.
 */
#include "runner/fight/eol_fighting_controller.h"

#include <algorithm>
#include <cmath>

#include "cards/cards_manager.h"
#include "cards/looks/card_models.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/slider.h"
#include "runner/card/card_controller.h"
#include "runner/fight/card_character_controller.h"

namespace deckrunner {

engine::Ref<EolFightingController> EolFightingController::instance;

namespace {

constexpr float kCharacterDelay = 0.75f;
// A level of power 3 therefore starts with 15 health.
constexpr float kHealthPerPower = 5;
// The enemy's card lies flat on the road under its character.
constexpr engine::Vec3 kCardEulers{90, 0, 0};
constexpr float kCardScale = 0.55f;
constexpr engine::Vec3 kColliderCentre{0, 0.5f, 0.25f};
constexpr float kColliderRadius = 0.2f;
constexpr float kColliderHeight = 1.0f;
// The flying character leans back by this many degrees per unit of height.
constexpr float kLeanPerHeight = 25;
// Reached at a height of 3, since 3 * 25 = 75.
constexpr float kLeanLimit = 75;

// Polled by SetUp; a save manager that does not exist yet counts as not loaded, so the routine
// keeps waiting.
bool SaveLoaded() {
  const SaveManager* save = SaveManager::instance.get();
  return save && save->hasLoaded;
}

// All three settings must agree; without a game manager the answer is false and the holder's
// angles are left alone.
bool WallsMode() {
  const GameManager* game = GameManager::instance.get();
  return game && game->eol_3d_fight && game->eol_fight_multiplier_walls && game->eol_version == 1;
}

}  // namespace

void EolFightingController::Awake() {
  instance = engine::Ref<EolFightingController>(*this);
}

void EolFightingController::Start() {
  StartRoutine(SetUp());
}

void EolFightingController::OnDestroy() {
  // A newer enemy may already have taken over the reference, and destroying an older one must not
  // clear it.
  if (instance.get() == this) instance.reset();
}

engine::Routine EolFightingController::SetUp() {
  co_await engine::WaitUntil{&SaveLoaded};
  if (const CardController* card = CardController::instance.get()) cardData = card->cardData;
  // Leaves before the clamp, whose upper bound would be -1 for an empty list; hasLoaded then stays
  // false and Update does nothing.
  if (!cardData || cardData->cardLevelData.empty()) co_return;
  // Keeps the index inside the card line: with 5 levels, 7 becomes 4 and -1 becomes 0.
  cardLevel = std::clamp(cardLevel, 0, static_cast<int>(cardData->cardLevelData.size()) - 1);
  DrawCard(cardData->cardLevelData[static_cast<std::size_t>(cardLevel)]);
  co_await engine::WaitSeconds{kCharacterDelay};
  if (!cardData) co_return;
  SpawnCharacter(cardData->cardLevelData[static_cast<std::size_t>(cardLevel)]);
}

void EolFightingController::DrawCard(const CardLevelData& level) {
  cardMaterials = level.levelMaterials;
  engine::GameObject* model = nullptr;
  // A level's own model takes precedence over the shared card mesh; with neither a level model nor
  // a cards manager no card is drawn, yet the character still spawns.
  if (level.cardModel) {
    engine::World::SpawnScope scope(world());
    model = &level.cardModel(world(), &transform());
  } else if (const CardsManager* cards = CardsManager::instance.get()) {
    engine::World::SpawnScope scope(world());
    model = &card_models::SpawnCard(world(), &transform(), cards->looks().cardMesh, cardMaterials,
                                    level.characterName);
  }
  if (!model) return;
  model->transform().SetLocalEulerAngles(kCardEulers);
  model->transform().SetLocalScale({kCardScale, kCardScale, kCardScale});
  if (engine::MeshRenderer* renderer = card_models::RendererOf(*model)) {
    renderer->materials = cardMaterials;
    cardMeshRenderer = *renderer;
  }
}

void EolFightingController::SpawnCharacter(const CardLevelData& level) {
  CardCharacterController* character = SpawnFightingCharacter(world(), &transform(), level);
  if (!character) return;
  engine::GameObject& root = character->gameObject();
  root.tag = "Enemy Character";
  {
    engine::World::SpawnScope scope(world());
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity and forces do not move the character while this is set.
    body.isKinematic = true;
    // Held on the road's middle line across the world's x only where the road runs along z: on
    // a curved course the end zone and its runway turn with the road, and the flight must follow.
    const engine::Transform* zone = transform().parent();
    // A zone turned by 90 degrees has a forward x of 1 or -1, so only rotation is frozen there;
    // without a parent the road counts as running along z.
    const bool alongZ = !zone || std::fabs(zone->forward().x) < 1e-3f;
    body.constraints = alongZ ? engine::RigidbodyConstraints::FreezePositionX |
                                    engine::RigidbodyConstraints::FreezeRotation
                              : engine::RigidbodyConstraints::FreezeRotation;
    auto& collider = root.AddComponent<engine::CapsuleCollider>();
    collider.center = kColliderCentre;
    collider.radius = kColliderRadius;
    collider.height = kColliderHeight;
  }
  mainCharacter = root;
  spawnParticles = character->spawnParticles;
  hitParticles = character->hitParticles;
  loseParticles = character->loseParticles;
  // Only the component is switched off: Character() still fetches it to pass on triggers and
  // clips.
  character->SetEnabled(false);
  health = kHealthPerPower * static_cast<float>(level.cardPower);
  power = static_cast<float>(level.cardPower);
  isStanding = character->isStanding;
  if (engine::Slider* bar = healthBar.get()) {
    // The maximum goes first so that the full health is set against the new range.
    bar->SetMaxValue(health);
    bar->SetValueWithoutNotify(health);
  }
  hasLoaded = true;
  PlaceStandingCharacter(*character);
}

// Gives nullptr until the character has spawned, which turns animation calls made too early into
// no-ops.
CardCharacterController* EolFightingController::Character() const {
  engine::GameObject* character = mainCharacter.get();
  return character ? character->GetComponent<CardCharacterController>() : nullptr;
}

engine::Rigidbody* EolFightingController::Body() const {
  engine::GameObject* character = mainCharacter.get();
  return character ? character->GetComponent<engine::Rigidbody>() : nullptr;
}

void EolFightingController::MainCharacterAnimator(const std::string& animationName, bool isTrigger,
                                                  bool isPlaying) {
  if (CardCharacterController* character = Character())
    character->MainCharacterAnimator(animationName, isTrigger, isPlaying);
}

void EolFightingController::MainAnimation(const std::string& animationName) {
  if (CardCharacterController* character = Character()) character->MainAnimation(animationName);
}

void EolFightingController::Update() {
  if (!hasLoaded) return;
  // Health may drop below zero from a strike; the bar shows 0 then while the field keeps its
  // value.
  if (engine::Slider* bar = healthBar.get()) bar->SetValueWithoutNotify(std::max(health, 0.0f));
  if (!WallsMode()) return;
  const CardCharacterController* character = Character();
  engine::GameObject* holder = character ? character->characterHolder.get() : nullptr;
  if (!holder) return;
  // A height of 2 gives 50 degrees, 3 and above stay at 75, and anything at or below 0 stands
  // upright. The lean goes on the holder because the body's own rotation is frozen.
  const float lean =
      std::clamp(mainCharacter->transform().position().y * kLeanPerHeight, 0.0f, kLeanLimit);
  holder->transform().SetLocalEulerAngles({lean, 0, 0});
}

}  // namespace deckrunner
