#pragma once

#include <optional>

#include "missions/mission_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// One mission row of the missions panel: what the mission asks, its reward, its progress and the
// claim button. A row counts the reports of its objective while it tracks, and keeps counting
// after it finished; only its display stops then.
class MissionController : public engine::Component {
 public:
  std::optional<MissionData> missionData;
  MissionObjectiveType objectiveType = MissionObjectiveType::GemCollection;
  // 0 to 2 for the daily rows, 3 for the secret row.
  int dailyMissionId = 0;
  int progress = 0;
  int progressTarget = 0;
  bool isCollected = false;
  bool isFinished = false;
  bool isTracking = false;

  engine::Ref<engine::Text> objectiveText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Text> claimText;

  // Fills the row from missionData, progress and isCollected.
  void SetMission();
  void TrackMission(MissionObjectiveType type);
  void UpdateMission();
  // Pays the reward once, when finished and not claimed yet.
  void ClaimMissionReward();

  // The gems a reward pays: rounded to the nearest whole number, halves to even.
  static int RewardGems(float rewardAmount);
  // How many gem reports a reward makes: one for every started gem.
  static int RewardGemReports(float rewardAmount);

 private:
  void ShowClaimButton();
  int CharacterStreamProgress() const;
};

// A mission row of 860x230 canvas units, centred in its parent.
engine::GameObject& SpawnMissionRow(engine::World& world, engine::Transform* parent);

}  // namespace deckrunner
