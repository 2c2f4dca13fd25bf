#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/playing_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace deckrunner {

// The rig that films the runner scene. The camera is a child of the rig; every physics step it
// eases its local position, local Euler angles and field of view towards the framing of the
// current game state. The end-of-level fight advances the fighting framing step by step, and the
// launch onto the multiplier platforms has its own framings (flying, chest, finish).
class CameraHolder : public engine::Component {
 public:
  // The framings of one game state: one entry per step in each list.
  struct CameraTransformStates {
    std::string cameraState;
    int stepCount = 0;
    std::vector<engine::Vec3> positionSteps;
    std::vector<engine::Vec3> rotationSteps;
    std::vector<float> fieldOfViewSteps;
    std::vector<float> smoothTimes;
  };

  static engine::Ref<CameraHolder> instance;

  engine::Ref<engine::Camera> mainCamera;
  bool isFollowing = true;
  // How fast an unparented rig that does not ride with the hands catches up with them.
  float followingSmoothTime = 0;
  CameraTransformStates playingTransformState;
  CameraTransformStates playingTransformStateFurtherAway;
  bool isEolAvailable = false;
  CameraTransformStates eolTransformState;
  bool isWinningAvailable = false;
  CameraTransformStates winningTransformState;
  bool isLosingAvailable = false;
  CameraTransformStates losingTransformState;
  bool isFightingAvailable = false;
  CameraTransformStates fightingTransformState;
  // Wind streaks in front of the camera, started and stopped by the end of the level.
  engine::Ref<engine::ParticleSystem> windSpeed;
  // While recording, the rig leaves the camera where the recording tool puts it.
  bool isRecording = false;

  // Shakes the camera's position: 10 vibrations, randomness 90, fading out. A shake that is still
  // running is finished first, so that shakes never add up to a drift.
  void CameraShake(float Duration, float Intensity);
  void SetupCameraOnStartFlying();
  void CameraNewEolFinishBehaviour();
  void CameraOnEnemyReachesChestEolEnd(engine::Transform& chest);
  void SaveTransformMatrixBeforeEnemyKilledAndFlying();
  void RestoreTransformMatrixBeforeEnemyKilledAndFlying(bool withRotation);

  // The framing the camera eases towards in a state, or none when the rig has nothing to do then.
  struct Framing {
    engine::Vec3 position;
    engine::Vec3 rotation;
    float fieldOfView = 0;
    float smoothTime = 0;
  };
  std::optional<Framing> TargetFraming(PlayingState state) const;

  // The rig for `dump CameraHolder`: the framing in use, the camera's pose, what it rides with and
  // the one-off launch behaviours that have run.
  nlohmann::json Describe() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool ClearerTiers() const;
  void FollowHands(float step);
  engine::Routine FinishAfterShortPause();
  engine::Routine ResetRigRotationSoon();

  std::optional<engine::Vec3> _savedRigLocalPosition;
  engine::Tween _shake;
  bool _stopFightninCameraFollow = false;
  bool _enemyReachedChest = false;
  bool _finishBehaviourTriggeredNoChest = false;
};

}  // namespace deckrunner
