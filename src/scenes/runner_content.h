#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "cards/card_content_loader.h"

namespace deckrunner {

struct CameraRigContent;
struct CollectablesContent;
struct CourseContent;
struct EnvironmentContent;
struct EolFightTuning;
struct GatesContent;
struct RunnerCardTuning;
struct RunwayContent;

// The authored content of the runner scenes, read once at start-up.
struct RunnerContent {
  std::shared_ptr<const CourseContent> courses;
  std::shared_ptr<const CameraRigContent> cameraRig;
  std::shared_ptr<const EnvironmentContent> environments;
  std::shared_ptr<const RunnerCardTuning> cardTuning;
  std::shared_ptr<const GatesContent> gates;
  std::shared_ptr<const CollectablesContent> collectables;
  std::shared_ptr<const RunwayContent> runway;
  std::shared_ptr<const EolFightTuning> eolFight;
};

struct RunnerContentLoad {
  RunnerContent content;
  // The first file that is broken; nothing is loaded then.
  std::optional<CardContentError> error;

  explicit operator bool() const { return !error; }
};

// Reads and checks every content file of the runner scenes under `assetsDir`.
RunnerContentLoad LoadRunnerContent(const std::filesystem::path& assetsDir);

// Makes the gate and collectable content the one their templates build from.
void InstallRunnerContent(const RunnerContent& content);

}  // namespace deckrunner
