/*
 * Builds the JSON snapshot that the dump callback registered in CameraHolder::Awake returns. It
 * picks the step lists by the same playing state as TargetFraming, but asks that method whether a
 * framing really applies, so the snapshot can name a state that the camera is not being eased
 * towards.
 */
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "runner/camera/camera_holder.h"

namespace deckrunner {
namespace {

nlohmann::json Triple(engine::Vec3 v) {
  return nlohmann::json::array({v.x, v.y, v.z});
}

}  // namespace

nlohmann::json CameraHolder::Describe() const {
  nlohmann::json part = nlohmann::json::object();
  const GameManager* game = GameManager::instance.get();
  const CameraTransformStates* state = nullptr;
  if (game) {
    switch (game->playingState) {
      case PlayingState::Playing:
        state =
            game->camera_further_away ? &playingTransformStateFurtherAway : &playingTransformState;
        // Playing goes by camera_angle, not stepCount. The number is shown unclamped, so it can
        // lie beyond the last step, whose framing is then used.
        part["step"] = game->camera_angle;
        break;
      case PlayingState::Eol:
        state = &eolTransformState;
        break;
      case PlayingState::Winning:
        state = &winningTransformState;
        break;
      case PlayingState::Losing:
        state = &losingTransformState;
        break;
      case PlayingState::Fighting:
        state = &fightingTransformState;
        break;
      default:
        break;
    }
    // Keeps the camera_angle already written for Playing.
    if (state && !part.contains("step")) part["step"] = state->stepCount;
  }
  part["state"] = state ? state->cameraState : "none";
  // False for a state whose available flag is off and while recording, even though its name and
  // step are still given.
  part["framing"] = game && TargetFraming(game->playingState).has_value() && !isRecording;
  if (const engine::Camera* camera = mainCamera.get()) {
    part["position"] = Triple(camera->transform().localPosition());
    part["rotation"] = Triple(camera->transform().localEulerAngles());
    part["fieldOfView"] = camera->fieldOfView;
  }
  const engine::Transform* parent = transform().parent();
  // Null means the rig has no parent.
  part["ridesWith"] = parent ? nlohmann::json(parent->gameObject().name) : nlohmann::json();
  part["isRecording"] = isRecording;
  part["wind"] = windSpeed && windSpeed->isEmitting();
  part["chestFramed"] = _enemyReachedChest;
  part["finishFramed"] = _finishBehaviourTriggeredNoChest;
  return part;
}

}  // namespace deckrunner
