/*
 * Swaps one damaging trigger box between two doorways on a timer, with flames and door clips to
 * match. FireDoors starts an endless coroutine that burns left, pauses, burns right and pauses
 * again. When the fire variation is on, FireGroundDoorsVariant disables FireDoors on the same
 * object, borrows its collider, hides the door parts and runs a like coroutine with flames alone.
 * Both loops use the same door centres, shortest interval and pause share.
 */
#include <algorithm>

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/particle_system.h"
#include "runner/collectables/obstacle_controller.h"

namespace deckrunner {
namespace {

// Centres of the door trigger over the left and the right door, in the obstacle's own units.
constexpr engine::Vec3 kLeftDoorCentre{-0.5f, 0.5f, 0};
constexpr engine::Vec3 kRightDoorCentre{0.5f, 0.5f, 0};
// Every burn lasts at least this long, so a broken interval cannot make the doors flicker.
constexpr float kShortestInterval = 0.1f;
// Share of the interval in which neither door burns. An interval of 1 second gives pauses of 0.25,
// so a full round of both doors takes 2.5 seconds.
constexpr float kPauseShare = 0.25f;

void SetTrigger(const engine::Ref<engine::BoxCollider>& trigger, bool on) {
  if (engine::BoxCollider* box = trigger.get()) box->SetEnabled(on);
}

void MoveTrigger(const engine::Ref<engine::BoxCollider>& trigger, engine::Vec3 centre) {
  if (engine::BoxCollider* box = trigger.get()) box->center = centre;
}

void Burn(const engine::Ref<engine::ParticleSystem>& flames) {
  if (engine::ParticleSystem* particles = flames.get()) particles->Play();
}

void PlayClip(const engine::Ref<engine::Animation>& door) {
  if (engine::Animation* animation = door.get()) animation->Play();
}

void Hide(const engine::Ref<engine::GameObject>& part) {
  if (engine::GameObject* object = part.get()) object->SetActive(false);
}

}  // namespace

void FireDoors::Start() {
  StartRoutine(Cycle());
}

engine::Routine FireDoors::Cycle() {
  while (true) {
    // Read again each round, so a changed doorSwitchInterval takes effect when the left door's
    // turn comes. A value of 0.02 becomes 0.1, with pauses of 0.025.
    const float interval = std::max(doorSwitchInterval, kShortestInterval);
    // No wait lies between enabling the box and moving it, so both happen in one resumption of the
    // coroutine and the box does not spend a turn at the old door.
    SetTrigger(doorCollider, true);
    PlayClip(leftDoorAnimation);
    Burn(leftDoorParticles);
    MoveTrigger(doorCollider, kLeftDoorCentre);
    co_await engine::WaitSeconds{interval};
    SetTrigger(doorCollider, false);
    co_await engine::WaitSeconds{interval * kPauseShare};

    SetTrigger(doorCollider, true);
    PlayClip(rightDoorAnimation);
    Burn(rightDoorParticles);
    MoveTrigger(doorCollider, kRightDoorCentre);
    co_await engine::WaitSeconds{interval};
    SetTrigger(doorCollider, false);
    co_await engine::WaitSeconds{interval * kPauseShare};
  }
}

void FireGroundDoorsVariant::Awake() {
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->obstacle_variation_fire_enabled) return;
  // The collider is taken from FireDoors because this component needs the very box that carries
  // the damage. Disabling FireDoors keeps two loops from moving it at once.
  if (FireDoors* doors = GetComponent<FireDoors>()) {
    doors->SetEnabled(false);
    _collider = doors->doorCollider;
  }
  for (ObstacleController* obstacle :
       gameObject().GetComponentsInChildren<ObstacleController>(true))
    obstacle->kind = "ground fire";
  // Only the parts are hidden; the flames are separate objects and go on burning.
  Hide(_leftDoorLeftPart);
  Hide(_leftDoorRightPart);
  Hide(_rightDoorLeftPart);
  Hide(_rightDoorRightPart);
  StartRoutine(Cycle());
}

engine::Routine FireGroundDoorsVariant::Cycle() {
  while (true) {
    // Uses this component's own interval, not the one on the disabled FireDoors, so the two fields
    // have to be set alike for the variant to keep the same pace.
    const float interval = std::max(_doorSwitchInterval, kShortestInterval);
    SetTrigger(_collider, true);
    Burn(_leftParticles);
    MoveTrigger(_collider, kLeftDoorCentre);
    co_await engine::WaitSeconds{interval};
    SetTrigger(_collider, false);
    co_await engine::WaitSeconds{interval * kPauseShare};

    SetTrigger(_collider, true);
    Burn(_rightParticles);
    MoveTrigger(_collider, kRightDoorCentre);
    co_await engine::WaitSeconds{interval};
    SetTrigger(_collider, false);
    co_await engine::WaitSeconds{interval * kPauseShare};
  }
}

}  // namespace deckrunner
