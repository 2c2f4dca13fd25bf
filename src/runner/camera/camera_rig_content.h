#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cards/card_content_loader.h"
#include "platform/core/math.h"
#include "runner/camera/camera_holder.h"

namespace deckrunner {

// The authored camera rig of the runner scene (assets/camera/camera_rig.json): where the rig
// and its camera start, the framings of every game state and the wind effect.
struct CameraRigContent {
  bool isFollowing = true;
  float followingSmoothTime = 0;
  engine::Vec3 rigPosition;

  struct StartingView {
    engine::Vec3 position;
    engine::Vec3 rotation;
    float fieldOfView = 65;
    float nearClipPlane = 0.3f;
    float farClipPlane = 300;
  } camera;

  CameraHolder::CameraTransformStates playing;
  CameraHolder::CameraTransformStates playingFurtherAway;
  bool isEolAvailable = false;
  CameraHolder::CameraTransformStates eol;
  bool isWinningAvailable = false;
  CameraHolder::CameraTransformStates winning;
  bool isLosingAvailable = false;
  CameraHolder::CameraTransformStates losing;
  bool isFightingAvailable = false;
  CameraHolder::CameraTransformStates fighting;

  // Streaks flying at the camera while the card or the enemy is launched.
  struct Wind {
    engine::Vec3 position;
    engine::Vec3 rotation;
    float rateOverTime = 0;
    float startSpeed = 0;
    float startLifetime = 0;
    float startSize = 0;
    engine::Color colour;
    float shapeAngle = 0;
    float shapeRadius = 0;
  } wind;
};

struct CameraRigLoad {
  std::shared_ptr<const CameraRigContent> content;
  std::optional<CardContentError> error;

  explicit operator bool() const { return content != nullptr; }
};

// The file of the rig, inside assets/camera.
inline constexpr const char* kCameraRigFile = "camera_rig.json";
// The fight frames its start, the enemy's strikes, the launch and the landing as steps 1 to 4.
inline constexpr int kFightingSteps = 5;

// Checks an already parsed rig document; `fileName` names it in the error.
CameraRigLoad ParseCameraRig(const nlohmann::json& document, const std::string& fileName);
// Reads and checks assets/camera/camera_rig.json; start-up stops on an error.
CameraRigLoad LoadCameraRig(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
