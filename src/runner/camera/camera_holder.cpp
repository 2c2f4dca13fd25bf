/*
 * Moves the runner scene's rig and eases its camera. Each fixed step picks a framing from the
 * game's playing state and blends the camera's local pose and field of view towards it, while a
 * rig that does not ride with the hands trails them. The launch, finish and chest calls each make
 * one-off changes, and with clearer tiers on, the flag set by the last two ends the fighting
 * framing so that their tweens are not pulled back. The finish restores the rig position saved at
 * the launch, so that save has to come first.
 */
#include "runner/camera/camera_holder.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_tweens.h"
#include "platform/render/render_settings.h"
#include "platform/script/state_dump.h"
#include "platform/tween/tweening.h"
#include "runner/player/player_controller.h"

namespace deckrunner {

// Set in Awake and cleared in OnDestroy. The rig that woke last holds it.
engine::Ref<CameraHolder> CameraHolder::instance;

namespace {

constexpr const char* kDumpName = "CameraHolder";
constexpr float kLaunchRigX = 2.0f;
constexpr float kLaunchFarClipPlane = 100.0f;
constexpr float kLaunchFogEnd = 120.0f;
constexpr float kFinishFieldOfView = 30.0f;
constexpr float kFinishZoomSeconds = 2.0f;
constexpr float kChestFieldOfView = 35.0f;
// A field of view outside this range makes no usable picture, whatever a setting says.
constexpr float kNarrowestView = 1.0f;
constexpr float kWidestView = 179.0f;

// Holds the last entry when the step runs past the list: with 5 entries, step 7 gives 4 and step
// -1 gives 0. The count must be at least 1, or the upper bound falls below the lower one and
// std::clamp is undefined.
int StepIndex(int step, std::size_t count) {
  return std::clamp(step, 0, static_cast<int>(count) - 1);
}

bool HasSteps(const CameraHolder::CameraTransformStates& s) {
  return !s.positionSteps.empty() && !s.rotationSteps.empty() && !s.fieldOfViewSteps.empty() &&
         !s.smoothTimes.empty();
}

// Each list is clamped to its own length, so lists of different lengths still work: at step 3, a
// state with four positions and two smooth times uses the fourth position and the second smooth
// time.
std::optional<CameraHolder::Framing> StepFraming(const CameraHolder::CameraTransformStates& s) {
  if (!HasSteps(s)) return std::nullopt;
  return CameraHolder::Framing{
      s.positionSteps[StepIndex(s.stepCount, s.positionSteps.size())],
      s.rotationSteps[StepIndex(s.stepCount, s.rotationSteps.size())],
      s.fieldOfViewSteps[StepIndex(s.stepCount, s.fieldOfViewSteps.size())],
      s.smoothTimes[StepIndex(s.stepCount, s.smoothTimes.size())]};
}

// Each angle goes the short way round: the engine reads angles back in [0, 360), so an authored
// -10 and a current 350 are the same pitch and the camera must not swing through 180 to get there.
engine::Vec3 EaseEulerAngles(engine::Vec3 current, engine::Vec3 target, float t) {
  engine::Vec3 out;
  for (int i = 0; i < 3; ++i) {
    // The remainder lies between -180 and 180. From 350 to 10 the raw difference is -340 and the
    // gap 20, so the angle starts at 10 - 20 = -10, the same direction as 350, and half way it is
    // 0.
    float gap = std::remainder(target[i] - current[i], 360.0f);
    out[i] = target[i] - gap + gap * t;
  }
  return out;
}

}  // namespace

void CameraHolder::Awake() {
  instance = engine::Ref<CameraHolder>(*this);
  // The callback looks the instance up at each dump instead of capturing this rig, so it follows
  // whichever rig is current and gives an empty object when there is none.
  engine::StateDump::Register(kDumpName, [] {
    const CameraHolder* holder = instance.get();
    return holder ? holder->Describe() : nlohmann::json::object();
  });
  // A camera assigned beforehand is kept; the world's main camera and then the tag are only
  // fallbacks.
  if (mainCamera) return;
  if (engine::Camera* camera = engine::Camera::main()) {
    mainCamera = engine::Ref<engine::Camera>(*camera);
  } else if (engine::GameObject* tagged = world().FindWithTag("MainCamera")) {
    mainCamera = engine::Ref<engine::Camera>(tagged->GetComponent<engine::Camera>());
  }
}

void CameraHolder::OnDestroy() {
  // A rig that has been replaced must not clear the newer rig's instance or its dump entry.
  if (instance.get() != this) return;
  instance.reset();
  engine::StateDump::Unregister(kDumpName);
}

void CameraHolder::Start() {
  if (!isFollowing) return;
  PlayerController* player = PlayerController::instance.get();
  // Without a player or hands at this moment the rig stays unparented, and FixedUpdate will not
  // trail the hands either, because isFollowing is still true.
  if (!player || !player->handsHolder) return;
  transform().SetParent(&player->handsHolder->transform(), false);
}

bool CameraHolder::ClearerTiers() const {
  const GameManager* game = GameManager::instance.get();
  return game && game->eol_final_jump_clearer_tiers_enabled;
}

// Changes nothing, because Describe also calls it to report whether a framing is in use.
std::optional<CameraHolder::Framing> CameraHolder::TargetFraming(PlayingState state) const {
  const GameManager* game = GameManager::instance.get();
  if (!game) return std::nullopt;
  switch (state) {
    case PlayingState::Playing: {
      const CameraTransformStates& s =
          game->camera_further_away ? playingTransformStateFurtherAway : playingTransformState;
      // The playing field of view is camera_zoom, so the state needs no field of view steps.
      if (s.positionSteps.empty() || s.rotationSteps.empty() || s.smoothTimes.empty())
        return std::nullopt;
      // The position and rotation go by the camera_angle setting, the smooth time by the state's
      // own stepCount. A camera_zoom of 0 becomes 1 and 200 becomes 179.
      return Framing{s.positionSteps[StepIndex(game->camera_angle, s.positionSteps.size())],
                     s.rotationSteps[StepIndex(game->camera_angle, s.rotationSteps.size())],
                     std::clamp(game->camera_zoom, kNarrowestView, kWidestView),
                     s.smoothTimes[StepIndex(s.stepCount, s.smoothTimes.size())]};
    }
    case PlayingState::Eol:
      return isEolAvailable ? StepFraming(eolTransformState) : std::nullopt;
    case PlayingState::Winning:
      return isWinningAvailable ? StepFraming(winningTransformState) : std::nullopt;
    case PlayingState::Losing:
      return isLosingAvailable ? StepFraming(losingTransformState) : std::nullopt;
    case PlayingState::Fighting:
      // The stop flag counts only with clearer tiers on; without them the fighting framing stays
      // in force after the flag is set.
      if (!isFightingAvailable || (_stopFightninCameraFollow && ClearerTiers()))
        return std::nullopt;
      return StepFraming(fightingTransformState);
    default:
      return std::nullopt;
  }
}

void CameraHolder::FixedUpdate() {
  const float step = world().time().fixedDeltaTime;
  if (!isFollowing) FollowHands(step);
  // Recording stops the easing of the camera but not the trailing of the rig, which has already
  // run above.
  if (isRecording || !mainCamera || !GameManager::instance) return;
  std::optional<Framing> framing = TargetFraming(GameManager::instance->playingState);
  if (!framing) return;

  engine::Camera& camera = *mainCamera;
  engine::Transform& view = camera.transform();
  // Despite its name, smoothTime is a rate: 5 with a step of 0.02 s gives 0.1, a tenth of the
  // remaining gap per step. From 50 upwards at that step the camera jumps straight to the framing,
  // and 0 leaves it where it is.
  const float t = engine::Clamp01(framing->smoothTime * step);
  if (t >= 1.0f) {
    view.SetLocalPosition(framing->position);
    view.SetLocalEulerAngles(framing->rotation);
    camera.fieldOfView = framing->fieldOfView;
    return;
  }
  view.SetLocalPosition(engine::Lerp(view.localPosition(), framing->position, t));
  view.SetLocalEulerAngles(EaseEulerAngles(view.localEulerAngles(), framing->rotation, t));
  camera.fieldOfView = engine::Lerp(camera.fieldOfView, framing->fieldOfView, t);
}

void CameraHolder::FollowHands(float step) {
  // A rig that does not ride with the hands trails them, unless the end of the level has put it
  // somewhere else.
  if (transform().parent()) return;
  PlayerController* player = PlayerController::instance.get();
  if (!player || !player->handsHolder) return;
  // Only the position trails, not the rotation. A followingSmoothTime of 0 leaves the rig in
  // place.
  const float t = engine::Clamp01(followingSmoothTime * step);
  transform().SetPosition(
      engine::Lerp(transform().position(), player->handsHolder->transform().position(), t));
}

void CameraHolder::CameraShake(float Duration, float Intensity) {
  if (!mainCamera) return;
  if (_shake.IsActive()) _shake.Complete();
  _shake = engine::DOShakePosition(mainCamera->transform(), Duration, Intensity, 10, 90.0f, true);
}

void CameraHolder::SetupCameraOnStartFlying() {
  if (!ClearerTiers()) return;
  // Saved before x is overwritten, so that a later restore undoes the sideways shift. The restore
  // brings back only the rig's position; the far clip plane and the fog distance keep their launch
  // values.
  _savedRigLocalPosition = transform().localPosition();
  engine::Vec3 position = transform().localPosition();
  position.x = kLaunchRigX;
  transform().SetLocalPosition(position);
  if (mainCamera) mainCamera->farClipPlane = kLaunchFarClipPlane;
  world().Module<engine::RenderSettings>().fogEndDistance = kLaunchFogEnd;
}

void CameraHolder::CameraNewEolFinishBehaviour() {
  if (_finishBehaviourTriggeredNoChest) return;
  _finishBehaviourTriggeredNoChest = true;
  // Set before the pause starts, so the fighting framing already lets go during the wait when
  // clearer tiers are on.
  _stopFightninCameraFollow = true;
  StartRoutine(FinishAfterShortPause());
}

engine::Routine CameraHolder::FinishAfterShortPause() {
  co_await engine::WaitSeconds{0.1f};
  // The chest may be reached during the pause. Its framing then wins, and neither the restore nor
  // the finish zoom runs.
  if (_enemyReachedChest) co_return;
  RestoreTransformMatrixBeforeEnemyKilledAndFlying(false);
  if (mainCamera) engine::DOFieldOfView(*mainCamera, kFinishFieldOfView, kFinishZoomSeconds);
}

void CameraHolder::CameraOnEnemyReachesChestEolEnd(engine::Transform& chest) {
  if (_enemyReachedChest) return;
  _enemyReachedChest = true;
  // The chest framing holds: the fighting follow would otherwise pull the camera back.
  _stopFightninCameraFollow = true;
  if (!mainCamera) return;
  engine::Transform& view = mainCamera->transform();
  // The marker stands where the camera is and turns to the chest, which yields the rotation to
  // tween to without turning the camera itself. The move tween aims at the camera's world position
  // at the time of this call, whatever the rig does meanwhile.
  engine::GameObject& marker = world().CreateObject("cameraHelpObj");
  marker.transform().SetPosition(view.position());
  marker.transform().LookAt(chest.position());
  engine::DORotateQuaternion(view, marker.transform().rotation(), 0.3f);
  engine::DOMove(view, marker.transform().position(), 0.2f);
  engine::DOFieldOfView(*mainCamera, kChestFieldOfView, 0.5f);
}

// Overwrites the position saved by SetupCameraOnStartFlying, so a call after that setup would save
// the shifted x of 2.
void CameraHolder::SaveTransformMatrixBeforeEnemyKilledAndFlying() {
  _savedRigLocalPosition = transform().localPosition();
}

// Without a saved position nothing happens, not even the rotation reset. The saved value is kept,
// so a second restore returns to the same place.
void CameraHolder::RestoreTransformMatrixBeforeEnemyKilledAndFlying(bool withRotation) {
  if (!ClearerTiers() || !_savedRigLocalPosition) return;
  transform().SetLocalPosition(*_savedRigLocalPosition);
  if (withRotation) StartRoutine(ResetRigRotationSoon());
}

engine::Routine CameraHolder::ResetRigRotationSoon() {
  // The rotation follows 0.2 s after the position and ends level with the parent, not at a saved
  // rotation.
  co_await engine::WaitSeconds{0.2f};
  transform().SetLocalRotation(engine::Quat::Identity());
}

}  // namespace deckrunner
