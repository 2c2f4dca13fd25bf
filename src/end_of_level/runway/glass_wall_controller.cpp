/*
 * Decides whether a runway wall stops the launched enemy or gives way. A trigger contact is traced
 * to the tagged enemy, and WallHolds judges by the wall's number and the level. A wall that holds
 * throws the enemy back and stays whole; one that breaks leaves the enemy's velocity alone and
 * scatters the pieces gathered in Start. The spawner has to set glassId before the enemy arrives.
 */
#include "end_of_level/runway/glass_wall_controller.h"

#include "cards/card_helpers.h"
#include "core/game_manager.h"
#include "end_of_level/runway/runway_rules.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "presentation/audio_controller.h"
#include "runner/camera/camera_holder.h"

namespace deckrunner {
namespace {

constexpr const char* kEnemyTag = "Enemy Character";
constexpr engine::Vec3 kBounceVelocity{0, -1, -10};
constexpr float kUpwardPush = 5;
constexpr float kPiecesLifetime = 2.5f;

void PlaySound(const char* name) {
  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX(name);
}

// Looks at the collider's own tag first, then at that of the body it belongs to, so an untagged
// limb still counts. Returns null for anything else.
engine::GameObject* EnemyOf(engine::Collider& other) {
  if (other.CompareTag(kEnemyTag)) return &other.gameObject();
  engine::Rigidbody* body = other.attachedRigidbody();
  return body && body->gameObject().CompareTag(kEnemyTag) ? &body->gameObject() : nullptr;
}

}  // namespace

void GlassWallController::Start() {
  // Shards are the children of the broken pane; for brick, each direct child of the wall is a
  // piece.
  if (isGlass) {
    brokenGlasses.clear();
    if (engine::GameObject* broken = brokenGlass.get())
      for (engine::GameObject* shard : broken->transform().children())
        brokenGlasses.emplace_back(*shard);
  } else {
    bricks.clear();
    for (engine::GameObject* brick : transform().children()) bricks.emplace_back(*brick);
  }
}

void GlassWallController::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* enemy = EnemyOf(other);
  // A broken wall ignores further contacts, such as other colliders of the same enemy. A wall that
  // held is not marked, so another entry is judged and bounced again.
  if (!enemy || _isBroken) return;
  const GameManager* game = GameManager::instance.get();
  // Without a game manager the wall is judged as on level 1.
  if (WallHolds(glassId, game ? game->levelNo : 1))
    Hold(*enemy);
  else
    Break();
}

void GlassWallController::Hold(engine::GameObject& enemy) {
  PlaySound("Fight Hit");
  VariablesExtensions::HapticFeedback(engine::HapticPattern::Failure);
  if (CameraHolder* camera = CameraHolder::instance.get()) camera->CameraShake(0.25f, 0.5f);
  // Along the runway, which need not run along the world's z axis on a curved course.
  if (auto* body = enemy.GetComponent<engine::Rigidbody>())
    body->velocity = transform().TransformDirection(kBounceVelocity);
  if (wallHitParticles) {
    engine::GameObject& hit = wallHitParticles(world(), nullptr);
    hit.transform().SetPosition(enemy.transform().position());
  }
}

void GlassWallController::Break() {
  // Set first, so the wall counts as broken before anything else happens.
  _isBroken = true;
  VariablesExtensions::HapticFeedback(engine::HapticPattern::Failure);
  if (isGlass) {
    PlaySound("Glass Break");
    // The whole pane is swapped for the broken one before the shards are pushed, since bodies
    // under an inactive parent would not be simulated.
    if (engine::GameObject* pane = mainGlass.get()) pane->SetActive(false);
    if (engine::GameObject* broken = brokenGlass.get()) broken->SetActive(true);
    for (const auto& shard : brokenGlasses)
      if (engine::GameObject* piece = shard.get()) Scatter(*piece);
  } else {
    PlaySound("Battle Hit");
    for (const auto& brick : bricks)
      if (engine::GameObject* piece = brick.get()) Scatter(*piece);
  }
}

void GlassWallController::Scatter(engine::GameObject& piece) {
  auto* body = piece.GetComponent<engine::Rigidbody>();
  // Pieces need no rigidbody of their own in the template; one is added when missing.
  if (!body) body = &piece.AddComponent<engine::Rigidbody>();
  // A kinematic body would ignore the push below.
  body->isKinematic = false;
  const engine::Vec3 push{static_cast<float>(engine::Random::Range(-5, 5)), kUpwardPush,
                          glassBreakingForce};
  // The push is given in the wall's space and turned into the world's, so pieces fly along a
  // curved runway too. VelocityChange leaves mass out, so heavy and light pieces start equally
  // fast.
  body->AddForce(transform().TransformDirection(push), engine::ForceMode::VelocityChange);
  engine::Vec3 spin{};
  // One axis per piece: 2 spins it about z, 1 about y, any other draw about x.
  switch (engine::Random::Range(0, 3)) {
    case 2:
      spin.z = glassRotationForce;
      break;
    case 1:
      spin.y = glassRotationForce;
      break;
    default:
      spin.x = glassRotationForce;
      break;
  }
  body->angularVelocity += spin;
  // The piece goes after 2.5 seconds. The lists still hold references to it, which is why Break
  // tests each one before use.
  world().Destroy(piece, kPiecesLifetime);
}

}  // namespace deckrunner
