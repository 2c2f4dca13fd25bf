#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cards/object_template.h"
#include "missions/mission_data.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Animation;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace deckrunner {

class MissionController;
struct SavedMissions;

// How the set of missions of a start relates to the one in the save.
enum class MissionDayStart {
  // Nothing was dealt before on this save: deal, without clearing anything.
  FirstDeal,
  // A later calendar day than the one the saved set was dealt on: clear it and deal a new one.
  NewDay,
  // The saved set belongs to today (or to a later date, after the clock was set back): it comes
  // back with its progress and claims.
  SameDay,
};

// Which day a start belongs to. The save keeps the day of the year of its set; the preferences
// keep the full date it was dealt on (`dealtDate`, days since 1970), which tells a day of the
// year that comes round again a year later, and a clock set back, from the same day. Without a
// usable full date (an older save) the day of the year decides.
MissionDayStart DecideMissionDay(int savedDay, bool hasSavedSet, std::optional<long long> dealtDate,
                                 const engine::LocalDateTime& today);

// The daily missions: three missions dealt each calendar day from the mission catalogue, a
// secret fourth one once all three are finished, the reports of every objective, the claims and
// the countdown to the next local midnight. It lives across scene loads; the first one stays.
class DailyMissions : public engine::Component {
 public:
  static engine::Ref<DailyMissions> instance;
  // Preference keys: the date the saved set was dealt on and the date the secret slot was dealt.
  static constexpr const char* kDealtDateKey = "DailyMissionsDealtDate";
  static constexpr const char* kSecretDateKey = "DailyMissionsSecretDate";

  int numberOfMissions = 3;
  std::shared_ptr<const MissionCatalogue> missionsData;
  std::vector<engine::Ref<MissionController>> currentMissions;
  engine::Ref<MissionController> secretMission;
  // Today's day of the year plus testDay, refreshed every frame.
  int day = 0;
  int testDay = 0;
  bool isNewDay = false;
  bool missionsSet = false;
  bool missionsLoaded = false;
  int missionNumber = 0;
  int missionNumber0 = 0;
  int missionNumber1 = 0;
  bool isSecretMissionSet = false;
  int timeHour = 24;
  int timeMinute = 0;
  int timeSeconds = 0;

  engine::Ref<engine::GameObject> missionsButton;
  engine::Ref<engine::GameObject> notificationBadge;
  engine::Ref<engine::GameObject> missionsPanel;
  engine::Ref<engine::Animation> panelAnimation;
  engine::Ref<engine::Text> timerText;
  ObjectTemplate missionTemplate;
  engine::Ref<engine::GameObject> missionsHolder;
  engine::Ref<engine::Text> secretProgressText;
  engine::Ref<engine::Slider> secretSlider;
  engine::Ref<engine::GameObject> secretLockedPanel;
  engine::Ref<engine::GameObject> secretUnlockedPanel;

  void TrackMissions(MissionObjectiveType type);
  void OpenDailyMissions();
  void CloseDailyMissions();
  void CheckSecretMissionAvailability();

  // A claimed reward reports one gem for each of `count` gems, saved once.
  void ReportClaimedGems(int count);
  // The claim of a row reaches the save.
  void RecordClaim(const MissionController& row);

  // HH:MM:SS until the next local midnight; 24:00:00 at midnight itself.
  static std::string CountdownText(const engine::LocalDateTime& now);
  bool ButtonShouldShow() const;
  nlohmann::json Describe() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Loading();
  void DealDay(MissionDayStart start);
  void ResetMissions();
  void SetMission(int slot, bool restore);
  void ClearRows();
  void Track(MissionObjectiveType type, int count);
  SavedMissions* Saved() const;
  void Save() const;
  void ShowBadge(bool show);
  engine::Routine ClosePanel();

  // Days since 1970 of the set on show, and whether the secret row's mission was dealt that day.
  long long dealtDate_ = 0;
  engine::RoutineHandle closing_;
  bool secretDealtToday_ = false;
};

}  // namespace deckrunner
