/*
 * Deals a set of missions per calendar day, counts objective reports against them and unlocks a
 * secret mission when the whole set is finished. Awake installs the hooks that feed reports in;
 * Start launches Loading, which waits for the save, decides whether the saved set still holds and
 * calls DealDay. Reports end in Track, which updates the rows, copies their progress to the save
 * and checks the secret row. Update watches the date and deals again after midnight. The saved
 * per-slot lists use index numberOfMissions for the secret mission, after the daily slots 0 to
 * numberOfMissions - 1.
 */
#include "missions/daily_missions.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "cards/card_hooks.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "missions/mission_controller.h"
#include "missions/mission_dealer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/script/state_dump.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace deckrunner {

engine::Ref<DailyMissions> DailyMissions::instance;

namespace {

constexpr const char* kOpenClip = "Open Daily Missions Animation";
constexpr const char* kCloseClip = "Close Daily Missions Animation";
constexpr const char* kDumpName = "missions";
constexpr float kRowGap = 24;

std::optional<long long> StoredDate(const char* key) {
  if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
  const int value = engine::PlayerPrefs::GetInt(key, -1);
  if (value < 0) return std::nullopt;
  return value;
}

void StoreDate(const char* key, long long dayNumber) {
  engine::PlayerPrefs::SetInt(
      key, static_cast<int>(std::clamp<long long>(dayNumber, 0, std::numeric_limits<int>::max())));
  engine::PlayerPrefs::Save();
}

int DayOfYearOf(long long dayNumber) {
  return engine::LocalDateTime::FromSecondsSinceEpoch(dayNumber * 86400).DayOfYear();
}

// Grows only: a list of 3 asked for 4 gains one entry of the given value and keeps its first
// three, and a longer list is left as it is.
template <class T>
void Extend(std::vector<T>& list, std::size_t size, T value) {
  if (list.size() < size) list.resize(size, value);
}

nlohmann::json DescribeRow(const MissionController& row) {
  nlohmann::json out = {{"slot", row.dailyMissionId},   {"progress", row.progress},
                        {"target", row.progressTarget}, {"finished", row.isFinished},
                        {"claimed", row.isCollected},   {"tracking", row.isTracking}};
  if (row.missionData) {
    const MissionData& m = *row.missionData;
    out["missionId"] = m.missionId;
    out["type"] = std::string(MissionTypeName(m.missionType));
    out["objectiveType"] = std::string(ObjectiveTypeName(m.missionObjectiveType));
    out["objective"] = m.missionObjective;
    out["reward"] = MissionController::RewardGems(m.missionRewardAmount);
  }
  return out;
}

}  // namespace

// The full date counts only when its day of the year matches the one in the save. With savedDay 40
// and a stored date that falls on day 41, the two do not describe the same deal, so the date is
// ignored and 40 is compared with today's day instead.
MissionDayStart DecideMissionDay(int savedDay, bool hasSavedSet, std::optional<long long> dealtDate,
                                 const engine::LocalDateTime& today) {
  if (dealtDate && DayOfYearOf(*dealtDate) == savedDay) {
    if (today.DayNumber() > *dealtDate) return MissionDayStart::NewDay;
    return hasSavedSet ? MissionDayStart::SameDay : MissionDayStart::FirstDeal;
  }
  if (savedDay != today.DayOfYear()) return MissionDayStart::NewDay;
  return hasSavedSet ? MissionDayStart::SameDay : MissionDayStart::FirstDeal;
}

std::string DailyMissions::CountdownText(const engine::LocalDateTime& now) {
  const int left = now.SecondsUntilMidnight();
  char text[16];
  // The operators run left to right: 3661 seconds give 1 hour, 3661 % 3600 = 61 and 61 / 60 = 1
  // minute, and 1 second, shown as 01:01:01.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left % 3600 / 60, left % 60);
  return text;
}

void DailyMissions::Awake() {
  // A second copy removes itself before touching the hooks; Start and OnDestroy repeat the
  // instance test so that it neither loads nor clears what the first one installed.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = *this;
  world().DontDestroyOnLoad(gameObject());
  if (!missionsData) missionsData = MissionCatalogue::ActiveShared();
  // The hooks may fire after this object is gone, so they capture a Ref and test it rather than
  // holding a raw this.
  engine::Ref<DailyMissions> self(*this);
  Hooks().trackGemCollected = [self] {
    if (self) self->TrackMissions(MissionObjectiveType::GemCollection);
  };
  Hooks().trackLevelCompleted = [self] {
    if (self) self->TrackMissions(MissionObjectiveType::LevelCompleting);
  };
  Hooks().trackMission = [self](int objectiveType, int amount) {
    auto type = ObjectiveTypeFromNumber(objectiveType);
    if (!type) {
      engine::Log::Warning("daily missions: report of unknown objective " +
                           std::to_string(objectiveType) + " ignored");
      return;
    }
    if (self && amount > 0) self->Track(*type, amount);
  };
  // The card objective is converted by its number, so both enums must keep the same numbering.
  CardsHooks().trackMission = [self](CardMissionObjective objective) {
    if (auto type = ObjectiveTypeFromNumber(static_cast<int>(objective)); type && self)
      self->TrackMissions(*type);
  };
  engine::StateDump::Register(kDumpName, [self]() -> nlohmann::json {
    return self ? self->Describe() : nlohmann::json(nullptr);
  });
}

void DailyMissions::OnDestroy() {
  if (instance.get() != this) return;
  instance.reset();
  Hooks().trackGemCollected = nullptr;
  Hooks().trackLevelCompleted = nullptr;
  Hooks().trackMission = nullptr;
  CardsHooks().trackMission = nullptr;
  engine::StateDump::Unregister(kDumpName);
}

void DailyMissions::Start() {
  if (instance.get() != this || missionsSet) return;
  missionsSet = true;
  StartRoutine(Loading());
}

// Null until the save has loaded. The pointer leads into the SaveManager's own activeSave, so
// callers fetch it anew for each operation and do not own it.
SavedMissions* DailyMissions::Saved() const {
  SaveManager* save = SaveManager::instance.get();
  return save && save->hasLoaded ? &save->activeSave.savedMissions : nullptr;
}

void DailyMissions::Save() const {
  if (SaveManager* save = SaveManager::instance.get()) save->Save();
}

engine::Routine DailyMissions::Loading() {
  co_await engine::WaitUntil{[] { return SaveManager::instance.get() != nullptr; }};
  co_await engine::WaitUntil{[] {
    const SaveManager* save = SaveManager::instance.get();
    return save && save->hasLoaded;
  }};
  SavedMissions* saved = Saved();
  if (!saved || !missionsData || missionsData->missions.empty()) co_return;
  const std::vector<MissionData>& catalogue = missionsData->missions;
  // One slot more than the daily missions, for the secret one: 3 + 1 = 4.
  const std::size_t slots = static_cast<std::size_t>(numberOfMissions) + 1;
  // Measured before the lists are extended below; afterwards the size would pass the test on a
  // blank save too.
  const bool hasSavedSet = saved->dailyMissionsId.size() >= slots;
  // missionVariables runs parallel to the catalogue by index. Existing entries keep their other
  // flags, missing ones are appended, and currentlyShown is cleared for each catalogue entry
  // because SetMission raises it again for what is dealt.
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (saved->missionVariables.size() <= i) {
      MissionVariables entry;
      entry.savedMissionId = catalogue[i].missionId;
      entry.isSecret = catalogue[i].missionType == MissionType::Secret;
      entry.isRepeatable = catalogue[i].missionType == MissionType::Repeatable;
      saved->missionVariables.push_back(entry);
    }
    saved->missionVariables[i].currentlyShown = false;
  }
  Extend(saved->dailyMissionsId, slots, 0);
  Extend(saved->dailyMissionsProgress, slots, 0);
  Extend(saved->dailyMissionsCollected, slots, false);
  missionsLoaded = true;

  const engine::LocalDateTime today = engine::Clock::Now();
  const std::optional<long long> dealtDate = StoredDate(kDealtDateKey);
  const MissionDayStart start = DecideMissionDay(saved->day, hasSavedSet, dealtDate, today);
  if (start == MissionDayStart::SameDay && dealtDate && today.DayNumber() < *dealtDate)
    engine::Log::Info("daily missions: the clock reads " + today.ToString() +
                      ", before the day the missions were dealt; today's set stays");
  // A kept set keeps its original date, even one later than today after the clock was set back, so
  // Update deals the next set only once the clock passes that date.
  dealtDate_ = start == MissionDayStart::SameDay && dealtDate ? *dealtDate : today.DayNumber();
  // Whether the saved secret slot belongs to the saved set; an older save without the dates is
  // taken at its word.
  const std::optional<long long> secretDate = StoredDate(kSecretDateKey);
  secretDealtToday_ = secretDate ? dealtDate && *secretDate == *dealtDate : !dealtDate;
  if (start == MissionDayStart::FirstDeal) secretDealtToday_ = false;
  DealDay(start);
}

// The order matters: ResetMissions marks the old set as shown before new indices overwrite it, the
// slots are filled in ascending order because each deal is given the earlier picks, and the secret
// check comes last because it counts the finished rows.
void DailyMissions::DealDay(MissionDayStart start) {
  isNewDay = start == MissionDayStart::NewDay;
  if (isNewDay) ResetMissions();
  for (int slot = 0; slot < numberOfMissions; ++slot)
    SetMission(slot, start == MissionDayStart::SameDay);
  if (start != MissionDayStart::SameDay) {
    if (SavedMissions* saved = Saved()) saved->day = engine::Clock::Now().DayOfYear();
    StoreDate(kDealtDateKey, dealtDate_);
    Save();
  }
  CheckSecretMissionAvailability();
}

void DailyMissions::ResetMissions() {
  SavedMissions* saved = Saved();
  if (!saved) return;
  // The secret slot keeps the index of the last secret mission dealt, which may be from an
  // earlier day than the set; only one dealt with the set counts as shown with it.
  const std::size_t slots = secretDealtToday_ ? saved->dailyMissionsId.size()
                                              : static_cast<std::size_t>(numberOfMissions);
  for (std::size_t i = 0; i < saved->missionVariables.size(); ++i) {
    MissionVariables& entry = saved->missionVariables[i];
    entry.currentlyShown = false;
    // For example, with secretDealtToday_ false and three daily missions, slots 0 to 2 are marked
    // as shown and slot 3 is skipped.
    for (std::size_t slot = 0; slot < slots && slot < saved->dailyMissionsId.size(); ++slot)
      if (saved->dailyMissionsId[slot] == static_cast<int>(i)) entry.isShown = true;
  }
  secretDealtToday_ = false;
  std::fill(saved->dailyMissionsProgress.begin(), saved->dailyMissionsProgress.end(), 0);
  std::fill(saved->dailyMissionsCollected.begin(), saved->dailyMissionsCollected.end(), false);
}

void DailyMissions::SetMission(int slot, bool restore) {
  SavedMissions* saved = Saved();
  if (!saved || !missionTemplate || !missionsHolder || !missionsData) return;
  const auto s = static_cast<std::size_t>(slot);
  engine::GameObject& object = missionTemplate(world(), &missionsHolder->transform());
  auto* row = object.GetComponent<MissionController>();
  if (!row) return;
  object.name = "Mission Row " + std::to_string(slot);
  // Added before a mission is chosen; the failure branch below destroys the object and takes this
  // last entry off again.
  currentMissions.emplace_back(*row);
  // Rows stack from the top of the holder down, one slot below the other.
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
    // With the anchor and pivot at the top centre, negative y moves down: a row 100 high puts slot
    // 2 at -2 * (100 + 24) = -248.
    rect->anchoredPosition = {0, -static_cast<float>(slot) * (rect->sizeDelta.y + kRowGap)};
  }
  row->dailyMissionId = slot;
  row->progress = saved->dailyMissionsProgress[s];
  row->isCollected = saved->dailyMissionsCollected[s];

  MissionDealer dealer(missionsData->missions, *saved);
  // A negative result from the dealer falls through to a fresh deal, as does a start that restores
  // nothing.
  int index = restore ? dealer.SavedDaily(slot) : -1;
  if (index < 0) {
    std::vector<int> earlier;
    for (int k = 0; k < slot; ++k)
      earlier.push_back(saved->dailyMissionsId[static_cast<std::size_t>(k)]);
    index = dealer.DealDaily(earlier);
  }
  if (index < 0) {
    world().Destroy(object);
    currentMissions.pop_back();
    return;
  }
  saved->dailyMissionsId[s] = index;
  missionNumber = index;
  if (MissionVariables* entry = dealer.Entry(index)) entry->currentlyShown = true;
  row->missionData = missionsData->missions[static_cast<std::size_t>(index)];
  row->SetMission();
  if (slot == 0) missionNumber0 = index;
  if (slot == 1) missionNumber1 = index;
  Save();
  if (row->isFinished && !row->isCollected) ShowBadge(true);
}

// Daily rows are created per deal and destroyed here, but the secret row is a lasting object that
// is emptied and locked again. Resetting isSecretMissionSet lets CheckSecretMissionAvailability
// unlock it for the next set.
void DailyMissions::ClearRows() {
  for (const auto& row : currentMissions)
    if (row) world().Destroy(row->gameObject());
  currentMissions.clear();
  isSecretMissionSet = false;
  if (secretMission) {
    secretMission->missionData.reset();
    secretMission->isTracking = false;
  }
  if (secretLockedPanel) secretLockedPanel->SetActive(true);
  if (secretUnlockedPanel) secretUnlockedPanel->SetActive(false);
}

void DailyMissions::TrackMissions(MissionObjectiveType type) {
  Track(type, 1);
}

void DailyMissions::Track(MissionObjectiveType type, int count) {
  SavedMissions* saved = Saved();
  if (!missionsLoaded || !saved) return;
  auto count1 = [&](MissionController& row) {
    if (row.objectiveType != type) return;
    const bool wasFinished = row.isFinished;
    // A recount reads the collection once; counting it again changes nothing.
    const int times = type == MissionObjectiveType::CharacterStreamCompleting ? 1 : count;
    // Stops as soon as the row no longer tracks, so a large count cannot go on counting past that
    // point.
    for (int i = 0; i < times && row.isTracking; ++i) row.TrackMission(type);
    const auto slot = static_cast<std::size_t>(row.dailyMissionId);
    if (slot < saved->dailyMissionsProgress.size())
      saved->dailyMissionsProgress[slot] = row.progress;
    if (!wasFinished && row.isFinished && !row.isCollected) ShowBadge(true);
  };
  for (const auto& row : currentMissions)
    if (row) count1(*row);
  // The secret row counts before the check that may unlock it, so the report that finishes the
  // last daily mission does not also advance the secret one.
  if (isSecretMissionSet && secretMission) count1(*secretMission);
  CheckSecretMissionAvailability();
  Save();
}

void DailyMissions::ReportClaimedGems(int count) {
  if (count > 0) Track(MissionObjectiveType::GemCollection, count);
}

void DailyMissions::RecordClaim(const MissionController& row) {
  SavedMissions* saved = Saved();
  if (!saved || !row.missionData) return;
  MissionDealer dealer(missionsData ? missionsData->missions : std::vector<MissionData>{}, *saved);
  if (MissionVariables* entry = dealer.Entry(row.missionData->missionId)) entry->isCompleted = true;
  const auto slot = static_cast<std::size_t>(row.dailyMissionId);
  if (slot < saved->dailyMissionsCollected.size()) saved->dailyMissionsCollected[slot] = true;
  Save();
}

// Runs after each deal and report and when the panel opens. The counter and slider are refreshed
// each time, while the unlock below happens once per set, guarded by isSecretMissionSet.
void DailyMissions::CheckSecretMissionAvailability() {
  int finished = 0;
  for (const auto& row : currentMissions)
    if (row && row->isFinished) ++finished;
  if (secretProgressText)
    secretProgressText->SetText(std::to_string(finished) + "/" + std::to_string(numberOfMissions));
  if (secretSlider) {
    secretSlider->SetMaxValue(static_cast<float>(numberOfMissions));
    secretSlider->SetValueWithoutNotify(static_cast<float>(finished));
  }
  SavedMissions* saved = Saved();
  if (finished != numberOfMissions || isSecretMissionSet || !saved || !secretMission ||
      !missionsData)
    return;
  isSecretMissionSet = true;
  if (secretLockedPanel) secretLockedPanel->SetActive(false);
  if (secretUnlockedPanel) secretUnlockedPanel->SetActive(true);
  const auto slot = static_cast<std::size_t>(numberOfMissions);
  MissionController& row = *secretMission;
  row.dailyMissionId = numberOfMissions;
  row.progress = saved->dailyMissionsProgress[slot];
  row.isCollected = saved->dailyMissionsCollected[slot];
  MissionDealer dealer(missionsData->missions, *saved);
  // The secret slot is reused only if it was dealt with this set; otherwise the index there may be
  // left over from an earlier one.
  int index = secretDealtToday_ ? dealer.SavedSecret(numberOfMissions) : -1;
  if (index < 0) {
    index = dealer.DealSecret();
    if (index < 0) return;
    saved->dailyMissionsId[slot] = index;
    secretDealtToday_ = true;
    // Stored with the set's date rather than the clock's, because Loading compares the two stored
    // dates to see whether the secret mission belongs to the set.
    StoreDate(kSecretDateKey, dealtDate_);
  }
  row.missionData = missionsData->missions[static_cast<std::size_t>(index)];
  row.SetMission();
  if (row.isFinished && !row.isCollected) ShowBadge(true);
}

void DailyMissions::ShowBadge(bool show) {
  if (notificationBadge) notificationBadge->SetActive(show);
}

void DailyMissions::OpenDailyMissions() {
  // Without the stop, a ClosePanel still waiting for its clip would hide the panel just after it
  // was reopened.
  closing_.Stop();
  CheckSecretMissionAvailability();
  if (missionsPanel) missionsPanel->SetActive(true);
  if (panelAnimation) panelAnimation->Play(kOpenClip);
  ShowBadge(false);
}

void DailyMissions::CloseDailyMissions() {
  // A second press while the panel closes would restart its clip and keep it open.
  if (closing_.valid() && !closing_.done()) return;
  closing_ = StartRoutine(ClosePanel());
}

// The panel is hidden after the closing clip ends, or at once when there is no animation or Play
// reports false.
engine::Routine DailyMissions::ClosePanel() {
  if (panelAnimation && panelAnimation->Play(kCloseClip)) {
    engine::Animation* animation = panelAnimation.get();
    co_await engine::WaitWhile{[animation] { return animation->isPlaying(); }};
  }
  if (missionsPanel) missionsPanel->SetActive(false);
}

// The level bound is inclusive: with a first level of 5, level 4 hides the button and level 5
// shows it, provided the game is idle and the feature is available.
bool DailyMissions::ButtonShouldShow() const {
  const GameManager* game = GameManager::instance.get();
  return game && game->playingState == PlayingState::Idle && game->daily_missions_available &&
         game->levelNo >= game->daily_missions_first_level;
}

void DailyMissions::Update() {
  const engine::LocalDateTime now = engine::Clock::Now();
  day = now.DayOfYear() + testDay;
  const int left = now.SecondsUntilMidnight();
  timeHour = left / 3600;
  timeMinute = left % 3600 / 60;
  timeSeconds = left % 60;
  if (timerText) timerText->SetText(CountdownText(now));
  if (missionsButton) missionsButton->SetActive(ButtonShouldShow());
  // The countdown promises new missions at midnight: a game left running deals them then.
  if (missionsLoaded && now.DayNumber() > dealtDate_ && Saved()) {
    // Old rows go first because SetMission appends to currentMissions. dealtDate_ must be set
    // before DealDay, which stores it, and the new value also keeps this branch from running again
    // on the next frame.
    ClearRows();
    dealtDate_ = now.DayNumber();
    DealDay(MissionDayStart::NewDay);
  }
}

// Counts finished rows itself instead of calling CheckSecretMissionAvailability, which could deal
// a secret mission as a side effect of a dump.
nlohmann::json DailyMissions::Describe() const {
  const engine::LocalDateTime now = engine::Clock::Now();
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : currentMissions)
    if (row) rows.push_back(DescribeRow(*row));
  int finished = 0;
  for (const auto& row : currentMissions)
    if (row && row->isFinished) ++finished;
  nlohmann::json secret = {
      {"unlocked", isSecretMissionSet}, {"finishedDaily", finished}, {"needed", numberOfMissions}};
  if (isSecretMissionSet && secretMission) secret["mission"] = DescribeRow(*secretMission);
  SavedMissions* saved = Saved();
  return {
      {"clock", now.ToString()},
      {"clockSet", engine::Clock::IsSet()},
      {"day", day},
      {"savedDay", saved ? saved->day : 0},
      {"dealtDate",
       engine::LocalDateTime::FromSecondsSinceEpoch(dealtDate_ * 86400).ToString().substr(0, 10)},
      {"loaded", missionsLoaded},
      {"isNewDay", isNewDay},
      {"countdown", CountdownText(now)},
      {"buttonVisible", missionsButton && missionsButton->activeInHierarchy()},
      {"badge", notificationBadge && notificationBadge->activeSelf()},
      {"panelOpen", missionsPanel && missionsPanel->activeInHierarchy()},
      {"catalogueOrderPhase",
       saved && missionsData ? MissionDealer(missionsData->missions, *saved).InCatalogueOrderPhase()
                             : false},
      {"missions", rows},
      {"secret", secret}};
}

}  // namespace deckrunner
