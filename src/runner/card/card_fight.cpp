/*
 * Runs the fight at the end of a level as a chain of routines: the opening lays the card down and
 * spawns a fighter on it, a loop then trades blows, and a common ending puts the card back and
 * reports the result. The loop deals the enemy's strikes while taps start the player's strikes as
 * separate routines; the two meet through the health of both fighters. With the walls settings on,
 * the last strike launches the enemy, and a watcher ends the fight if nothing else has done so in
 * time.
 */
#include <algorithm>

#include "cards/card_helpers.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweening.h"
#include "platform/ui/slider.h"
#include "presentation/audio_controller.h"
#include "runner/camera/camera_holder.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_context.h"
#include "runner/fight/card_character_controller.h"
#include "runner/fight/eol_fight_hooks.h"
#include "runner/fight/eol_fighting_controller.h"
#include "runner/player/input_manager.h"
#include "runner/player/player_controller.h"
#include "services/analytics.h"

namespace deckrunner {
namespace {

constexpr float kCardMoveDuration = 0.5f;
// Longer than the card's move, so the card lies still for a quarter of a second before the opening
// goes on.
constexpr float kCardSettleWait = 0.75f;
constexpr engine::Vec3 kFighterOffset{0, 0, 0.75f};
// The player's fighter faces the enemy, down the road.
constexpr engine::Vec3 kFighterEulers{0, 180, 0};
constexpr float kSpawnWait = 1;
constexpr float kFighterHealthFactor = 2;
constexpr float kFighterPowerFactor = 1.25f;
constexpr float kStrikeLandDelay = 0.4f;
constexpr float kLostFightWait = 3;
constexpr float kRigReturnDuration = 0.5f;
constexpr float kRigReturnWait = 0.6f;
// Step numbers of the camera's fighting state; the exchange step is also used as an index into its
// list of fields of view.
constexpr int kCameraStart = 1;
constexpr int kCameraExchange = 2;
constexpr int kCameraLaunch = 3;
constexpr float kFinalStrikeFieldOfView = 90;
constexpr float kLaunchFieldOfView = 120;
constexpr float kFinalStrikeTimeScale = 0.5f;
constexpr float kLaunchTimeScale = 0.75f;
// Game seconds a launched enemy may fly before the fight ends without its landing.
constexpr double kLaunchTimeOut = 12;

// All three settings must agree; otherwise the fight ends where the enemy falls, without a launch.
bool WallsMode() {
  const GameManager& game = runner_card::Game();
  return game.eol_3d_fight && game.eol_fight_multiplier_walls && game.eol_version == 1;
}

void CameraStep(int step) {
  if (CameraHolder* camera = CameraHolder::instance.get())
    camera->fightingTransformState.stepCount = step;
}

// The field of view the camera eases to while the fight is at the exchange step.
void ExchangeFieldOfView(float fieldOfView) {
  // The exchange step is index 2, so a list with fewer than three entries is left as it is.
  CameraHolder* camera = CameraHolder::instance.get();
  if (!camera) return;
  auto& steps = camera->fightingTransformState.fieldOfViewSteps;
  if (steps.size() > static_cast<std::size_t>(kCameraExchange))
    steps[kCameraExchange] = fieldOfView;
}

void PlaySound(const char* name) {
  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX(name);
}

void OverlayClip(const char* clip) {
  if (const auto& play = EolHooks().fightingCanvasAnimation) play(clip);
}

// Without a hook the fight is reported to analytics with a duration of zero.
float FightDuration() {
  const auto& duration = EolHooks().fightDuration;
  return duration ? duration() : 0;
}

void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* particles = effect.get()) particles->Play();
}

EolFightingController* Enemy() {
  return EolFightingController::instance.get();
}

// A missing enemy counts as ready, or the wait in StartFight would not end. StartFight then finds
// no enemy and finishes the fight as won.
bool EnemyReadyOrGone() {
  const EolFightingController* enemy = Enemy();
  return !enemy || enemy->hasLoaded;
}

}  // namespace

// Callers ask for the start; StartFight asks for the exchange itself once the fighters stand. The
// end state starts nothing here, because EndFight needs to know who won and this call cannot carry
// it.
void CardController::EolFighting(FightingState fightingState) {
  switch (fightingState) {
    case FightingState::Start:
      StartRoutine(StartFight());
      break;
    case FightingState::Fighting:
      StartRoutine(Fighting());
      break;
    case FightingState::End:
      break;
  }
}

// Ends the fight with a result chosen by the caller. EndFight raises _fightEnding, which makes a
// waiting WatchLaunch step down.
void CardController::BeginEndFight(bool hasWon) {
  StartRoutine(EndFight(hasWon));
}

engine::Routine CardController::StartFight() {
  CameraStep(kCameraStart);
  if (engine::GameObject* model = card.get()) {
    // Saved before the move begins, since EndFight brings the card back to this place.
    cardHandPosition = model->transform().localPosition();
    engine::DOLocalMove(model->transform(), cardFightPosition, kCardMoveDuration);
    engine::DORotate(model->transform(), cardFightEulers, kCardMoveDuration);
  }
  co_await engine::WaitSeconds{kCardSettleWait};
  // The enemy draws its card before its character steps on it.
  co_await engine::WaitUntil{&EnemyReadyOrGone};

  OverlayClip("Show Health Text Animation");
  EolFightingController* enemy = Enemy();
  const CardLevelData* level = CurrentLevel();
  CardCharacterController* fighter = nullptr;
  if (level && enemy) {
    engine::World::SpawnScope scope(world());
    fighter = SpawnFightingCharacter(world(), nullptr, *level);
  }
  if (!fighter) {
    // Nothing to fight with or against: the card keeps its level and the end zone finishes.
    fightingCharacter.reset();
    StartRoutine(EndFight(true));
    co_return;
  }
  // Without a card model the fighter stands by the controller's own position instead.
  const engine::Vec3 cardPosition = card ? card->transform().position() : transform().position();
  fighter->transform().SetPosition(cardPosition + kFighterOffset);
  fighter->transform().SetEulerAngles(kFighterEulers);
  // The fighter is scaled from the enemy, not from the card's level. An enemy with health 100 and
  // power 10 meets a fighter with health 200 and power 12.5: eight strikes beat the enemy, twenty
  // beat the fighter.
  fighter->health = kFighterHealthFactor * enemy->health;
  fighter->power = kFighterPowerFactor * enemy->power;
  if (const auto& bar = EolHooks().playerHealthSlider)
    fighter->healthBar = engine::Ref<engine::Slider>(bar());
  // Later routines fetch the fighter's component from this object again and stop if the object is
  // gone.
  fightingCharacter = fighter->gameObject();
  PlaySound("Fight Spawn");
  fighter->MainAnimation("Card Character Spawn");
  enemy->MainAnimation("Card Character Spawn");
  PlayEffect(fighter->spawnParticles);
  PlayEffect(enemy->spawnParticles);
  // Taps count for nothing during this second, because Fighting is what enables the input.
  co_await engine::WaitSeconds{kSpawnWait};
  EolFighting(FightingState::Fighting);
}

// Each pass first settles the results of earlier strikes, then deals one enemy strike and waits.
// Both fighters are looked up anew in each pass, as either may vanish during the wait.
engine::Routine CardController::Fighting() {
  fightInputEnabled = true;
  for (;;) {
    engine::GameObject* fighterObject = fightingCharacter.get();
    auto* fighter =
        fighterObject ? fighterObject->GetComponent<CardCharacterController>() : nullptr;
    EolFightingController* enemy = Enemy();
    if (!fighter || !enemy) co_return;
    // Defeat is tested before victory, so a pass that finds both at zero health counts as lost.
    if (fighter->health <= 0) {
      enemy->MainCharacterAnimator("hasWon", false, true);
      fighter->MainCharacterAnimator("lost", true, false);
      PlayEffect(fighter->loseParticles);
      if (Analytics* analytics = Analytics::instance.get()) analytics->EOLFailed(FightDuration());
      StartRoutine(EndFight(false));
      co_return;
    }
    if (enemy->health <= 0) {
      if (Analytics* analytics = Analytics::instance.get())
        analytics->EOLCompleted(FightDuration());
      // In walls mode the launch of the last strike carries the fight on to the runway.
      if (WallsMode()) co_return;
      enemy->MainCharacterAnimator("lost", true, false);
      PlayEffect(enemy->loseParticles);
      fighter->MainCharacterAnimator("hasWon", false, true);
      StartRoutine(EndFight(true));
      co_return;
    }
    CameraStep(kCameraExchange);
    enemy->MainCharacterAnimator("hit", true, false);
    PlayEffect(enemy->hitParticles);
    // The enemy's damage counts as its swing begins, but a defeat is noticed at the next pass. The
    // wait is twice the player's tap interval: with a fightInputRate of 0.5 the enemy strikes once
    // a second and the player can strike about twice.
    fighter->health -= enemy->power;
    co_await engine::WaitSeconds{2 * fightInputRate};
  }
}

// Takes a single finger that has just touched down, so holding it does not repeat the strike and a
// second finger blocks it.
void CardController::FightingInput() {
  const InputManager* input = InputManager::instance.get();
  if (!input || input->GetFingersCount() != 1) return;
  if (runner_card::Game().playingState != PlayingState::Fighting) return;
  if (input->GetFingerPhase(0, true) != engine::TouchPhase::Began) return;
  StartRoutine(PlayerFightingInput());
}

// Limits the pace of strikes: fightInputPressed stays raised for fightInputRate seconds and taps
// in between are dropped, not queued.
engine::Routine CardController::PlayerFightingInput() {
  const EolFightingController* enemy = Enemy();
  if (!fightInputEnabled || fightInputPressed || !enemy || enemy->health <= 0) co_return;
  fightInputPressed = true;
  // Runs as its own routine so that the tap interval does not wait for the strike to land.
  StartRoutine(PlayerHitButton());
  co_await engine::WaitSeconds{fightInputRate};
  fightInputPressed = false;
  // The tutorial is hidden once, after the interval of the first accepted tap.
  if (!fightInputStarted) {
    fightInputStarted = true;
    OverlayClip("Hide Fight Tutorial Animation");
  }
}

// One player strike: the swing starts at once, the damage follows after the landing delay. In
// walls mode the strike that empties the enemy's health also launches it.
engine::Routine CardController::PlayerHitButton() {
  engine::GameObject* fighterObject = fightingCharacter.get();
  auto* fighter = fighterObject ? fighterObject->GetComponent<CardCharacterController>() : nullptr;
  if (!fighter || fighter->health <= 0) co_return;
  const bool walls = WallsMode();
  // The finishing strike is foreseen before it lands, so that the slow motion covers the swing. An
  // enemy with health 10 facing power 12.5 qualifies; one with health 13 does not.
  if (const EolFightingController* enemy = Enemy();
      walls && enemy && enemy->health > 0 && enemy->health <= fighter->power) {
    ExchangeFieldOfView(kFinalStrikeFieldOfView);
    world().time().timeScale = kFinalStrikeTimeScale;
  }
  fighter->MainCharacterAnimator("hit", true, false);
  PlayEffect(fighter->hitParticles);
  co_await engine::WaitSeconds{kStrikeLandDelay};

  // A strike still on its way when the enemy falls to an earlier one lands on nobody: the
  // enemy is beaten once and launched once.
  EolFightingController* enemy = Enemy();
  fighterObject = fightingCharacter.get();
  if (!enemy || !fighterObject || enemy->health <= 0) co_return;
  PlaySound("Fight Hit");
  VariablesExtensions::HapticFeedback(engine::HapticPattern::MediumImpact);
  enemy->health -= fighter->power;
  // Outside walls mode the work ends here, and the Fighting loop finds the empty health at its
  // next pass.
  if (enemy->health > 0 || !walls) co_return;

  // The beaten enemy flies off onto the multiplier platforms with the camera riding along.
  ExchangeFieldOfView(kLaunchFieldOfView);
  CameraStep(kCameraLaunch);
  world().time().timeScale = kLaunchTimeScale;
  engine::Rigidbody* body = enemy->Body();
  // With no body to push or no force to use, the fight ends as won at once. Time is set back here
  // because EndFight does not touch the time scale.
  if (!body || eolMultiplierHitForceLevels.empty()) {
    world().time().timeScale = 1;
    StartRoutine(EndFight(true));
    co_return;
  }
  // A kinematic body does not answer to forces, so this must come before AddForce.
  body->isKinematic = false;
  // Levels count from one and those past the list use its last force: with five forces, level 3
  // takes index 2 and level 9 takes index 4. A level number below one is treated as level 1.
  const int levelNo = std::max(runner_card::Game().levelNo, 1);
  const int count = static_cast<int>(eolMultiplierHitForceLevels.size());
  // The launch is authored along the end zone: on a curved course the runway behind it turns
  // with the road, and so must the flight.
  engine::Vec3 launch =
      eolMultiplierHitForceLevels[static_cast<std::size_t>(std::min(count, levelNo) - 1)];
  if (const engine::Transform* zone = enemy->transform().parent())
    launch = zone->rotation() * launch;
  body->AddForce(launch, engine::ForceMode::VelocityChange);
  StartRoutine(WatchLaunch());
  if (CameraHolder* camera = CameraHolder::instance.get()) {
    camera->CameraShake(0.25f, 0.75f);
    camera->transform().SetParent(&enemy->mainCharacter->transform(), true);
    if (engine::ParticleSystem* wind = camera->windSpeed.get()) wind->Play();
    if (runner_card::Game().eol_final_jump_clearer_tiers_enabled)
      camera->SetupCameraOnStartFlying();
  }
}

// Waits for the ending to begin elsewhere or for the deadline, whichever comes first, so a launch
// cannot leave the level hanging.
engine::Routine CardController::WatchLaunch() {
  const double landBy = world().time().time + kLaunchTimeOut;
  co_await engine::WaitUntil{
      [this, landBy] { return _fightEnding || world().time().time >= landBy; }};
  if (_fightEnding) co_return;
  // An enemy that never comes down on a platform (knocked off the runway) still ends the fight
  // as won, so that the level always goes on.
  engine::Log::Warning("runner card: the launched enemy never landed; the fight ends as won");
  world().time().timeScale = 1;
  CameraHolder* camera = CameraHolder::instance.get();
  // The launch hung the camera on the enemy's character, so it goes back to the player before the
  // ending moves it.
  if (PlayerController* player = PlayerController::instance.get(); camera && player)
    camera->transform().SetParent(&player->transform());
  if (camera) camera->RestoreTransformMatrixBeforeEnemyKilledAndFlying(true);
  StartRoutine(EndFight(true));
}

engine::Routine CardController::EndFight(bool hasWon) {
  // Raised before the first wait, so that WatchLaunch sees it and does not start a second ending.
  _fightEnding = true;
  fightInputEnabled = false;
  // A win in walls mode eases the camera to its parent's origin and waits just past that move.
  // Other endings hold for three seconds, which leaves the win and lose animations time to show.
  if (hasWon && WallsMode()) {
    if (CameraHolder* camera = CameraHolder::instance.get())
      engine::DOLocalMove(camera->transform(), {}, kRigReturnDuration);
    co_await engine::WaitSeconds{kRigReturnWait};
  } else {
    co_await engine::WaitSeconds{kLostFightWait};
  }
  if (engine::GameObject* fighterObject = fightingCharacter.get())
    if (auto* fighter = fighterObject->GetComponent<CardCharacterController>())
      fighter->MainAnimation("Card Character Despawn");
  if (EolFightingController* enemy = Enemy()) enemy->MainAnimation("Card Character Despawn");
  if (engine::GameObject* model = card.get())
    engine::DOLocalMove(model->transform(), cardHandPosition, kCardMoveDuration);
  // The finish hook takes the collider of the player's card trigger along with the result, so it
  // is called only when that collider is found.
  const PlayerController* player = PlayerController::instance.get();
  engine::GameObject* trigger = player ? player->cardTrigger.get() : nullptr;
  engine::Collider* collider = trigger ? trigger->GetComponent<engine::Collider>() : nullptr;
  if (const auto& finish = EolHooks().triggerFinish; finish && collider) finish(*collider, hasWon);
}

}  // namespace deckrunner
