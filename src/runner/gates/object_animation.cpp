/*
 * Sweeps objects from side to side and spins them, and decides which gate appearances get to move.
 * ObjectAnimation does the motion each frame from its settings. The two derived movers add a
 * lottery in Start: CountAppearance draws a number, counts appearances through PlayerPrefsWrapper
 * and picks the one that reaches it. Their Update then holds back the motion of gates that were
 * not picked.
 */
#include "runner/gates/object_animation.h"

#include <cmath>
#include <limits>

#include "core/game_manager.h"
#include "core/player_prefs_wrapper.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace deckrunner {
namespace {

// Accessors for one pair of stored counters, so the new card gate and the skin gate share the
// counting code but keep separate counts.
struct MoverCounters {
  int (*chosen)();
  void (*setChosen)(int);
  int (*moving)();
  void (*setMoving)(int);
};

// Counts this appearance and tells whether it is the chosen one; the chosen one starts the count
// over, so the next stretch draws its own number.
bool CountAppearance(const MoverCounters& counters, int minimum, int maximum) {
  // A chosen number of -1 means none has been drawn yet.
  if (counters.chosen() == -1) {
    // Both ends are drawn; an inverted range keeps its lower end.
    const int end = maximum < std::numeric_limits<int>::max() ? maximum + 1 : maximum;
    const int drawn = minimum > maximum ? minimum : engine::Random::Range(minimum, end);
    counters.setChosen(drawn);
  }
  // After a reset the count resumes from -1, so the first appearance counts as 0. With 2 drawn,
  // appearances count 0, 1 and 2, and the third one moves.
  const int count = counters.moving() + 1;
  counters.setMoving(count);
  if (count != counters.chosen()) return false;
  counters.setChosen(-1);
  counters.setMoving(-1);
  return true;
}

}  // namespace

// Call this before Start: Start may flip the sign of movingLength, and the derived movers replace
// movingSpeed there, so a later call would undo both.
void ObjectAnimation::Apply(const MoverSettings& settings) {
  isMoving = settings.isMoving;
  isRotating = settings.isRotating;
  movingSpeed = settings.movingSpeed;
  movingLength = settings.movingLength;
  roatatingSpeed = settings.roatatingSpeed;
  rotatingDirection = settings.rotatingDirection;
}

void ObjectAnimation::Start() {
  if (!target) target = engine::Ref<engine::GameObject>(gameObject());
  // The upper end is exclusive, so this draws 0 or 1 and half of the movers start their sweep from
  // the opposite side.
  if (engine::Random::Range(0, 2) == 1) movingLength = -movingLength;
}

void ObjectAnimation::Update() {
  Movement();
  Spin();
}

void ObjectAnimation::Movement() {
  if (!isMoving) return;
  // The product is kept in double so that the sweep stays smooth as the level time grows.
  const double t = world().time().timeSinceLevelLoad * static_cast<double>(movingSpeed);
  // p runs 0 to 1 and back as t goes from 0 to 2. With movingLength 0.45, x is -0.45 at t = 0, 0
  // at 0.5, 0.45 at 1 and 0 again at 1.5. At speed 0.25 a full round takes 8 seconds.
  const float p = 1.0f - static_cast<float>(std::abs(std::fmod(t, 2.0) - 1.0));
  engine::Vec3 local = transform().localPosition();
  // x is overwritten, not added to, so the sweep is centred on the parent's origin; y and z are
  // kept.
  local.x = movingLength * (2.0f * p - 1.0f);
  transform().SetLocalPosition(local);
}

void ObjectAnimation::Spin() {
  // A near-zero axis cannot be normalized, so it means no spin.
  if (!isRotating || rotatingDirection.SqrLength() < 1e-12f) return;
  engine::GameObject* spun = target.get();
  if (!spun) return;
  engine::Transform& t = spun->transform();
  const float degrees = roatatingSpeed * world().time().deltaTime;
  // Multiplying on the right turns the target about its own axis, not its parent's. Movement
  // shifts this object, while the spin goes to target, which may be another one.
  t.SetLocalRotation(t.localRotation() *
                     engine::Quat::AngleAxis(degrees, rotatingDirection.Normalized()));
}

void VarfoldNewCardGateMovement::Start() {
  ObjectAnimation::Start();
  GameManager* game = GameManager::instance.get();
  // A gate removed on its first frame (an upgrade gate at the card's last level) never appeared.
  if (!game || gameObject().isDestroyed()) return;
  const MoverCounters counters{&PlayerPrefsWrapper::NewCardGateChousedCounterNumber,
                               &PlayerPrefsWrapper::SetNewCardGateChousedCounterNumber,
                               &PlayerPrefsWrapper::NewCardGateMovingCounter,
                               &PlayerPrefsWrapper::SetNewCardGateMovingCounter};
  if (!CountAppearance(counters, game->min_lvl_for_newcard_gate_move,
                       game->max_lvl_for_newcard_gate_move))
    return;
  _willGateMoving = true;
  // The game-wide speed replaces the authored one, while the authored length and isMoving flag
  // still apply.
  movingSpeed = static_cast<float>(game->new_card_gate_movement_speed);
}

void VarfoldNewCardGateMovement::Update() {
  GameManager* game = GameManager::instance.get();
  // A gate that was not picked neither sweeps nor spins, as both happen in the base Update.
  if (game && game->new_card_gate_movement_enabled && _willGateMoving) ObjectAnimation::Update();
}

void VarfoldSkinGateMovement::Start() {
  ObjectAnimation::Start();
  GameManager* game = GameManager::instance.get();
  // A skin collectable removed on its first frame (every skin owned) never appeared.
  if (!game || gameObject().isDestroyed()) return;
  const MoverCounters counters{&PlayerPrefsWrapper::SkinGateChousedCounterNumber,
                               &PlayerPrefsWrapper::SetSkinGateChousedCounterNumber,
                               &PlayerPrefsWrapper::SkinGateMovingCounter,
                               &PlayerPrefsWrapper::SetSkinGateMovingCounter};
  if (!CountAppearance(counters, game->min_lvl_for_skin_gate_move,
                       game->max_lvl_for_skin_gate_move))
    return;
  _willGateMoving = true;
  movingSpeed = static_cast<float>(game->skin_gate_movement_speed);
}

// Unlike the new card gate, only the sweep depends on being picked; the spin runs on every frame.
void VarfoldSkinGateMovement::Update() {
  GameManager* game = GameManager::instance.get();
  if (game && game->skin_gate_movement_enabled && _willGateMoving) Movement();
  Spin();
}

}  // namespace deckrunner
