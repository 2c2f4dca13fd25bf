/*
 * Turns one finger's drags into sideways pushes and carries the runner forward while the game is
 * in the Playing state. Controls, run from Update, applies forces to the steered body; Movement,
 * run from FixedUpdate, slows the sideways speed, moves forward, clamps and tilts; KeepOnRoad
 * clamps again after the physics step. IsCurved picks the body for each of them, so UseBodiesFor
 * has to agree with it. isTouched and the game's swipe carry a drag from one frame to the next,
 * and Start has to fetch the hands holder's body before curved steering can push it.
 */
#include "runner/player/player_controller.h"

#include <algorithm>

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/path/vertex_path.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "runner/card/card_controller.h"
#include "runner/course_shape.h"
#include "runner/player/input_manager.h"
#include "runner/player/player_motion.h"
#include "runner/player/runner_dump.h"
#include "services/reward_receivers.h"

namespace deckrunner {
namespace {

using engine::TouchPhase;
using engine::Vec3;

// Forward speed once the player steers.
constexpr float kSteeringSpeed = 2.5f;

// An empty hook counts as not ready, so without one a touch cannot start the run and the card is
// never shrunk.
bool VarfoldReady() {
  const auto& ready = Hooks().varfoldInitialized;
  return ready && ready();
}

bool SaveLoaded() {
  const SaveManager* save = SaveManager::instance.get();
  return save && save->hasLoaded;
}

}  // namespace

engine::Ref<PlayerController> PlayerController::instance;

void PlayerController::Awake() {
  instance = *this;
  // The callback holds a Ref and checks it on each call, so a speed that arrives after this player
  // is gone changes nothing.
  _speedPort = AdRewardReceivers().RegisterRunnerSpeed(
      [self = engine::Ref<PlayerController>(*this)](float newSpeed) {
        if (PlayerController* player = self.get()) player->speed = newSpeed;
      });
  RegisterRunnerDump();
}

void PlayerController::Start() {
  if (!Rb) Rb = GetComponent<engine::Rigidbody>();
  if (!handsHolder) return;
  _handsHolderRb = handsHolder->GetComponent<engine::Rigidbody>();
  // Kept from before any steering, because ClampToRoad puts the holder's y and z back to these
  // values on curved courses.
  _handsHolderRest = handsHolder->transform().localPosition();
}

void PlayerController::OnEnable() {
  StartRoutine(KeepOnRoad());
}

void PlayerController::OnDestroy() {
  AdRewardReceivers().Unregister(_speedPort);
  _speedPort = 0;
  // The dump goes only with the current instance; a player that has already been replaced leaves
  // both to its successor.
  if (instance.get() == this) {
    instance.reset();
    UnregisterRunnerDump();
  }
}

void PlayerController::Update() {
  Controls();
}

void PlayerController::FixedUpdate() {
  Movement();
}

// --- queries -----------------------------------------------------------------------------------

bool PlayerController::IsCurved() const {
  // Without a game the course counts as straight; without a card, course level 0 decides.
  const GameManager* game = GameManager::instance.get();
  const CardController* card = CardController::instance.get();
  return game && IsCurvedCourse(*game, card ? card->courseLevel : 0);
}

float PlayerController::LateralPosition() const {
  if (IsCurved() && handsHolder) return handsHolder->transform().localPosition().x;
  if (const engine::Rigidbody* rb = Rb.get()) return rb->transform().localPosition().x;
  return transform().localPosition().x;
}

engine::Transform& PlayerController::CardParent() {
  if (cardHolder) return cardHolder->transform();
  if (hand) return hand->transform();
  return transform();
}

void PlayerController::SetActivePath(std::shared_ptr<const engine::VertexPath> path) {
  _activePath = std::move(path);
  // Before the run starts the runner already stands where the path begins.
  const GameManager* game = GameManager::instance.get();
  // Once the run has started the path is only stored, so the runner does not jump here;
  // CurvedMovement follows the new path from its next step.
  if (!_activePath || !game || game->HasStarted() || !IsCurved()) return;
  transform().SetPosition(_activePath->GetPointAtDistance(dstTravelled));
  transform().SetRotation(_activePath->GetRotationAtDistance(dstTravelled));
}

// --- steering ----------------------------------------------------------------------------------

void PlayerController::Controls() {
  const InputManager* input = InputManager::instance.get();
  GameManager* game = GameManager::instance.get();
  // Exactly one finger steers: with a second one down no push is added, and swipe and isTouched
  // stay as they were.
  if (!input || !game || input->GetFingersCount() != 1) return;

  if (game->playingState == PlayingState::Idle) {
    const TouchPhase phase = input->GetFingerPhase(0, false);
    // A finger already sliding when the game becomes idle counts as a first touch too, unless a
    // drag is still recorded.
    if (phase == TouchPhase::Began || (phase == TouchPhase::Moved && !isTouched)) {
      if (!game->HasStarted() && SaveLoaded() && VarfoldReady()) StartRun(*game);
      UseBodiesFor(IsCurved());
    }
    return;
  }
  if (game->playingState != PlayingState::Playing) return;

  const engine::Touch touch = input->GetActiveFingerCurrentTouchProperty(0);
  const TouchPhase phase = touch.phase;
  // A finger held still before any drag was recorded begins one too: the last position stored
  // may be from another screen, and measuring from it would throw the card sideways.
  const bool begins =
      phase == TouchPhase::Began ||
      ((phase == TouchPhase::Moved || phase == TouchPhase::Stationary) && !isTouched);
  // The first frame of a drag only stores where it starts and adds no force, since there is no
  // earlier position to measure from. It also replaces the current speed with the steering speed.
  if (begins) {
    game->swipe = touch.position;
    speed = kSteeringSpeed;
    isTouched = true;
    return;
  }
  if (phase == TouchPhase::Stationary || phase == TouchPhase::Moved) {
    const auto& screen = world().Module<engine::Screen>();
    // With a reference of 1080 on a screen 2160 pixels wide the factor is 0.5, so a drag of 100
    // pixels counts as 50.
    const float toReference = referenceScreenWidth / static_cast<float>(screen.width());
    touchDrag = (touch.position - game->swipe) *
                (toReference * game->touch_sensitivity * world().time().deltaTime);
    // Moved along every frame, so the next step measures only the new travel and a resting finger
    // gives no push.
    game->swipe = touch.position;
    if (engine::Rigidbody* body = SteeredBody()) {
      // The push is along x in the holder's own axes on curved courses, so it is turned into world
      // space before it is applied.
      const bool curved = body == _handsHolderRb.get();
      const Vec3 push{touchDrag.x, 0, 0};
      body->AddForce(curved ? handsHolder->transform().TransformDirection(push) : push);
    }
    return;
  }
  // A finger the system took away ends the drag as a lifted one does.
  if (isTouched &&
      (phase == TouchPhase::Ended || phase == TouchPhase::Canceled || phase == TouchPhase::None)) {
    isTouched = false;
    const float forward = Rb ? Rb->velocity.z : 0.0f;
    if (engine::Rigidbody* body = SteeredBody()) body->velocity = {0, 0, forward};
  }
}

void PlayerController::StartRun(GameManager& game) {
  game.SetHasStarted(true);
  if (skinsButton) skinsButton->SetActive(false);
}

// Of the two bodies one is kinematic and the other dynamic, so forces move only the one being
// steered.
void PlayerController::UseBodiesFor(bool curved) {
  if (engine::Rigidbody* rb = Rb.get()) rb->isKinematic = curved;
  if (engine::Rigidbody* holder = _handsHolderRb.get()) holder->isKinematic = !curved;
}

// Null when the chosen body was never found, so callers check it before use.
engine::Rigidbody* PlayerController::SteeredBody() const {
  return IsCurved() ? _handsHolderRb.get() : Rb.get();
}

// --- forward motion ----------------------------------------------------------------------------

void PlayerController::Movement() {
  const GameManager* game = GameManager::instance.get();
  if (!game) return;
  const float dt = world().time().deltaTime;
  const bool curved = IsCurved();
  // However the run was started, the steered body is the one that fits the course.
  if (game->playingState == PlayingState::Playing) UseBodiesFor(curved);
  if (curved)
    CurvedMovement(*game, dt);
  else
    StraightMovement(*game, dt);
}

void PlayerController::StraightMovement(const GameManager& game, float dt) {
  engine::Rigidbody* rb = Rb.get();
  if (!rb) return;
  if (game.playingState != PlayingState::Playing) {
    rb->velocity = Vec3::Zero();
    ResetHandRotation();
    return;
  }
  // The slowed x has to be in place before the next line, which keeps x, drops any vertical speed
  // and sets z afresh. At speed 2.5 and a player_speed of 1.2, z becomes 3.
  SlowSideways(*rb, Vec3::Right(), dt);
  rb->velocity = {rb->velocity.x, 0, speed * game.player_speed};
  ClampToRoad();
  Tilt(rb->transform().localPosition().x, false);
}

void PlayerController::CurvedMovement(const GameManager& game, float dt) {
  if (game.playingState != PlayingState::Playing) {
    ResetHandRotation();
    return;
  }
  if (!_activePath) return;
  // Capped at the path's length, so the runner stops at the end instead of asking for a point
  // beyond it.
  dstTravelled = std::min(dstTravelled + speed * dt * game.player_speed, _activePath->length());
  engine::Transform& runner = Rb ? Rb->transform() : transform();
  // The runner is placed and turned before the holder is handled, because the holder's right axis,
  // used below, turns with it.
  runner.SetPosition(_activePath->GetPointAtDistance(dstTravelled));
  runner.SetRotation(_activePath->GetRotationAtDistance(dstTravelled));
  if (!handsHolder) return;
  if (engine::Rigidbody* holder = _handsHolderRb.get())
    SlowSideways(*holder, handsHolder->transform().right(), dt);
  ClampToRoad();
  Tilt(handsHolder->transform().localPosition().x, true);
}

// Dividing by 1 + drag × dt can bring the speed near zero but never reverse it, however long the
// step. With a drag of 10 and a step of 0.02 the divisor is 1.2, so 0.6 becomes 0.5. A negative
// drag counts as 0, so it cannot speed the card up.
void PlayerController::SlowSideways(engine::Rigidbody& body, Vec3 side, float dt) const {
  // Only the sideways share is kept and slowed: on curved courses the runner carries the hands
  // holder forward, on straight ones the forward speed is set each step.
  const float sideways =
      engine::Dot(body.velocity, side) / (1.0f + std::max(lateralDrag, 0.0f) * dt);
  const Vec3 along = body.velocity - side * engine::Dot(body.velocity, side);
  body.velocity = along + side * sideways;
}

void PlayerController::ClampToRoad() {
  const bool curved = IsCurved();
  engine::Rigidbody* body = curved ? _handsHolderRb.get() : Rb.get();
  engine::Transform* steered = curved ? (handsHolder ? &handsHolder->transform() : nullptr)
                                      : (Rb ? &Rb->transform() : nullptr);
  if (!steered) return;
  const Vec3 local = steered->localPosition();
  const float x = ClampLateral(local.x, minWidthMovement, maxWidthMovement);
  // The hands follow the turning runner, so pushes given a moment ago may point a little along
  // the road: they keep to their sideways line.
  const Vec3 kept =
      curved ? Vec3{x, _handsHolderRest.y, _handsHolderRest.z} : Vec3{x, local.y, local.z};
  // Written only when something changed, so a card within the limits is not repositioned at each
  // check.
  if (kept != local) steered->SetLocalPosition(kept);
  if (!body || x == local.x) return;
  // Against the edge the card stops pushing outwards.
  const Vec3 side = curved ? steered->right() : Vec3::Right();
  // Positive means towards larger x. At local x 0.8 with a limit of 0.75, a sideways speed of 0.4
  // is removed, while -0.4 is kept because it already leads back onto the road.
  const float outwards = engine::Dot(body->velocity, side);
  if ((x > local.x && outwards < 0) || (x < local.x && outwards > 0))
    body->velocity -= side * outwards;
}

engine::Routine PlayerController::KeepOnRoad() {
  // After each physics step as well: a hard push of the last frame may carry the card past the
  // edge within the step.
  for (;;) {
    co_await engine::WaitFixedStep{};
    const GameManager* game = GameManager::instance.get();
    if (game && game->playingState == PlayingState::Playing) ClampToRoad();
  }
}

// The yaw is read and written in the same space, local or world, so leaning does not turn the
// hand. On curved courses local angles let the hand turn with the runner.
void PlayerController::Tilt(float x, bool local) {
  if (!hand) return;
  engine::Transform& t = hand->transform();
  if (local) {
    t.SetLocalEulerAngles(HandTilt(x, t.localEulerAngles().y, rotationSpeed, rotationAngle));
  } else {
    t.SetEulerAngles(HandTilt(x, t.eulerAngles().y, rotationSpeed, rotationAngle));
  }
}

void PlayerController::ResetHandRotation() {
  if (hand) hand->transform().SetLocalRotation(engine::Quat::Identity());
}

// --- the hand ----------------------------------------------------------------------------------

void PlayerController::HandAnimation(const std::string& animationName) {
  if (!hand) return;
  if (auto* animation = hand->GetComponentInChildren<engine::Animation>())
    animation->Play(animationName);
}

void PlayerController::HandUpgradeAnimation() {
  if (!hand) return;
  if (auto* animator = hand->GetComponentInChildren<engine::Animator>())
    animator->SetTrigger("cardUpgrade");
}

void PlayerController::SetCardPositionAfterVarfoldInitialized() {
  StartRoutine(ShrinkCardForSmallerHand());
}

// The size multiplies whatever position and scale the card has at that moment, so it must run once
// per placed card: 0.8 applied twice would give 0.64. It covers each child of the card's parent.
engine::Routine PlayerController::ShrinkCardForSmallerHand() {
  // The hand settings are read only after this wait, since they may still change before it ends.
  co_await engine::WaitUntil{&VarfoldReady};
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->hand_smaller) co_return;
  const float size = game->hand_smaller_size;
  for (engine::GameObject* card : CardParent().children()) {
    engine::Transform& t = card->transform();
    t.SetLocalPosition(t.localPosition() * size);
    t.SetLocalScale(t.localScale() * size);
  }
}

}  // namespace deckrunner
