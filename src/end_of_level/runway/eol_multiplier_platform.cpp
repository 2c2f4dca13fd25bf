/*
 * Shows a runway platform's multiplier and tint, and turns the launched enemy's first touch into
 * the end of the flight. A collision with the tagged enemy leads to Landing, which claims the
 * runway's shared landingMultiplier, freezes the body, plays the effects and stores a new best. A
 * routine then waits before handing over to the chest screen or to the card controller. The
 * multiplier must be set before Start, which works out the label, tint and best-score marker from
 * it once.
 */
#include "end_of_level/runway/eol_multiplier_platform.h"

#include <algorithm>
#include <cstdio>

#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "end_of_level/runway/eol_multiplier_spawner.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "presentation/audio_controller.h"
#include "runner/camera/camera_holder.h"
#include "runner/card/card_controller.h"
#include "runner/fight/eol_fighting_controller.h"
#include "runner/player/player_controller.h"

namespace deckrunner {
namespace {

constexpr const char* kEnemyTag = "Enemy Character";
constexpr int kLandingCameraStep = 4;
constexpr float kGroundHitHeight = 0.05f;
constexpr float kFinishDelay = 3;

bool ClearerTiers() {
  const GameManager* game = GameManager::instance.get();
  return game && game->eol_final_jump_clearer_tiers_enabled;
}

}  // namespace

// With the default base (red 1, green about 0.69) and a colour multiplier of 0.05, x2.4 shifts by
// 0.12: red falls to 0.88, and with clearer tiers green becomes 0.345 + 0.12 = 0.465. The clamp
// matters on a long runway, where red would drop below 0 past x20.
engine::Color EolMultiplierPlatform::TintFor(engine::Color base, float multiplier,
                                             float colorMultiplier, bool clearerTiers) {
  engine::Color tint = base;
  if (clearerTiers) tint.g = tint.g * 0.5f + colorMultiplier * multiplier;
  tint.r -= colorMultiplier * multiplier;
  tint.r = std::clamp(tint.r, 0.0f, 1.0f);
  tint.g = std::clamp(tint.g, 0.0f, 1.0f);
  return tint;
}

// One decimal also hides the small rounding error that builds up as the spawner adds 0.2 again and
// again.
std::string EolMultiplierPlatform::Label(float multiplier) {
  char text[32];
  std::snprintf(text, sizeof text, "x%.1f", static_cast<double>(multiplier));
  return text;
}

// The marker is off by default; Start turns it on again for the matching platform.
void EolMultiplierPlatform::Awake() {
  if (engine::GameObject* marker = _bestScoreObject.get()) marker->SetActive(false);
}

void EolMultiplierPlatform::Start() {
  if (engine::TextMesh* text = multiplierValueText.get()) text->SetText(Label(multiplierValue));
  const bool clearerTiers = ClearerTiers();
  if (engine::MeshRenderer* renderer = platformMeshRenderer.get()) {
    // The renderer gets its own materials before one is coloured; a shared material would carry
    // the tint of this platform to the others.
    renderer->InstanceMaterials();
    if (const engine::MaterialPtr& material = renderer->material())
      material->color = TintFor(baseColor, multiplierValue, colorMultiplier, clearerTiers);
  }
  const GameManager* game = GameManager::instance.get();
  // Exact comparison relies on the best having been copied from a platform's multiplierValue and
  // on the spawner repeating the same additions. With another start value or step, an older best
  // may match no platform.
  if (clearerTiers && game && game->bestEolScore > 0 && game->bestEolScore == multiplierValue)
    if (engine::GameObject* marker = _bestScoreObject.get()) marker->SetActive(true);
}

void EolMultiplierPlatform::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider.get();
  if (!other) return;
  // The touching collider may sit on a child of the enemy, so the object with the rigidbody is the
  // one to be stopped. The tag is accepted on either of the two.
  engine::Rigidbody* body = other->attachedRigidbody();
  engine::GameObject& enemy = body ? body->gameObject() : other->gameObject();
  if (enemy.CompareTag(kEnemyTag) || other->CompareTag(kEnemyTag)) Landing(enemy);
}

void EolMultiplierPlatform::Landing(engine::GameObject& enemy) {
  // The enemy stops at its first landing; a later touch (a stray bounce) must not end the fight
  // a second time.
  EolMultiplierSpawner* runway = gameObject().GetComponentInParent<EolMultiplierSpawner>();
  // The mark is kept on the runway and not here, so a bounce onto a neighbouring platform is
  // refused too. A platform without a runway above it has no such guard.
  if (runway && runway->landingMultiplier) return;
  if (runway) runway->landingMultiplier = multiplierValue;

  // Normal speed returns before the effects and the finishing wait begin, whatever time scale the
  // flight ran at.
  world().time().timeScale = 1;
  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX("Battle Card Merge");
  VariablesExtensions::HapticFeedback(engine::HapticPattern::HeavyImpact);
  CameraHolder* camera = CameraHolder::instance.get();
  if (camera) camera->CameraShake(0.5f, 0.75f);
  if (auto* body = enemy.GetComponent<engine::Rigidbody>()) {
    // Kinematic stops gravity and contacts from moving the body; clearing both velocities removes
    // what is left of the flight.
    body->isKinematic = true;
    body->velocity = {};
    body->angularVelocity = {};
  }
  if (EolFightingController* fighter = EolFightingController::instance.get())
    fighter->MainCharacterAnimator("lost", true, false);
  for (const auto& effect : confetti)
    if (engine::ParticleSystem* particles = effect.get()) particles->Play();
  if (platformAnimation) platformAnimation->Play();
  if (camera) camera->fightingTransformState.stepCount = kLandingCameraStep;
  SpawnGroundHit(enemy);
  if (camera && camera->windSpeed) camera->windSpeed->Stop();
  if (camera && ClearerTiers()) camera->CameraNewEolFinishBehaviour();
  StoreBestScore();
  StartRoutine(AfterLanding());
}

// Under the enemy, on this platform's top: on a curved course the runway does not run along the
// world's z axis.
void EolMultiplierPlatform::SpawnGroundHit(const engine::GameObject& enemy) {
  if (!groundHit) return;
  // Converting to local space and keeping just z puts the dust on the centre line at the enemy's
  // distance along the platform: a local z of 1.2 gives (0, 0.05, 1.2).
  const float along = transform().InverseTransformPoint(enemy.transform().position()).z;
  engine::GameObject& dust = groundHit(world(), &transform());
  dust.transform().SetLocalPosition({0, kGroundHitHeight, along});
}

void EolMultiplierPlatform::StoreBestScore() {
  GameManager* game = GameManager::instance.get();
  // A tie changes nothing and causes no save. The marker is not touched here, so a new best is
  // first marked when a later runway starts.
  if (!game || multiplierValue <= game->bestEolScore) return;
  game->bestEolScore = multiplierValue;
  if (SaveManager* save = SaveManager::instance.get()) save->Save();
}

engine::Routine EolMultiplierPlatform::AfterLanding() {
  co_await engine::WaitSeconds{kFinishDelay};
  const GameHooks& hooks = Hooks();
  // The hooks are optional, so each is tested before it is called. When the chest screen opens,
  // this routine stops and does not end the fight itself.
  if (hooks.chestCardTriggered && hooks.chestCardTriggered() && hooks.showChestCardScreen) {
    hooks.showChestCardScreen();
    co_return;
  }
  // The instances are looked up after the wait, since objects found three seconds earlier could be
  // gone by now.
  CameraHolder* camera = CameraHolder::instance.get();
  const PlayerController* player = PlayerController::instance.get();
  // Passing true keeps the camera's place in the world as its parent changes, so the view does not
  // jump.
  if (camera && player && player->handsHolder)
    camera->transform().SetParent(&player->handsHolder->transform(), true);
  if (CardController* card = CardController::instance.get()) card->BeginEndFight(true);
}

}  // namespace deckrunner
