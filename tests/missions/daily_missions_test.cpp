/*
 * Plays through days of missions with a clock set by hand: dealing, progress, claiming, the secret
 * mission, restarts and midnight. Each launch sets the time first and then starts the game,
 * because the day is decided from the clock and the save while the missions start up. Progress
 * arrives through the same hooks the game calls, and claims go through the button of a row. The
 * save is kept across restarts, so later parts of a test build on the gems and missions of earlier
 * ones. The last test checks the countdown and the day decision as plain functions.
 */
#include "missions/daily_missions.h"

#include <gtest/gtest.h>

#include "cards/card_hooks.h"
#include "core/core_fixture.h"
#include "missions/daily_missions_template.h"
#include "missions/mission_controller.h"
#include "platform/core/clock.h"
#include "platform/ui/button.h"

namespace deckrunner {
namespace {

using Obj = MissionObjectiveType;

// The target goes into missionObjectiveProgress; what the player has done so far is kept in the
// progress of the row.
MissionData Mission(int id, MissionType type, Obj objective, int target, float reward) {
  MissionData m;
  m.missionId = id;
  m.missionType = type;
  m.missionObjectiveType = objective;
  m.missionObjective = "mission " + std::to_string(id);
  m.missionObjectiveProgress = target;
  m.missionRewardAmount = reward;
  return m;
}

// Ids equal places in the list. With secrets at 0 and 7, the daily missions 1 to 6 make exactly
// two days of three in catalogue order, and each of those days has three different objectives.
std::shared_ptr<const MissionCatalogue> SmallCatalogue() {
  auto catalogue = std::make_shared<MissionCatalogue>();
  catalogue->missions = {Mission(0, MissionType::Secret, Obj::LevelCompleting, 1, 5),
                         Mission(1, MissionType::OneTime, Obj::GemCollection, 2, 2.5f),
                         Mission(2, MissionType::OneTime, Obj::LevelCompleting, 1, 10),
                         Mission(3, MissionType::Repeatable, Obj::CardCollection, 1, 4),
                         Mission(4, MissionType::Repeatable, Obj::GemCollection, 3, 6),
                         Mission(5, MissionType::Repeatable, Obj::LevelCompleting, 2, 8),
                         Mission(6, MissionType::Repeatable, Obj::TournamentWinning, 1, 9),
                         Mission(7, MissionType::Secret, Obj::GemCollection, 5, 20)};
  return catalogue;
}

class DailyMissionsTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The catalogue is installed before a test launches the game, since dealing reads from it.
    MissionCatalogue::Install(SmallCatalogue());
  }
  void TearDown() override {
    // The world goes first, so no mission object is left when the catalogue is taken away. The
    // clock is global and returns to the device time for the tests that follow.
    CoreTest::TearDown();
    MissionCatalogue::Install(nullptr);
    engine::Clock::UseDevice();
  }

  // One start of the game at the given local time.
  DailyMissions& Launch(const char* at) {
    // Must come before the start of the game: a clock set later would let the missions decide the
    // day from the wrong date.
    engine::Clock::Set(*engine::LocalDateTime::Parse(at));
    game_ = &StartGame();
    SpawnDailyMissions(world());
    Step(3);
    return *DailyMissions::instance;
  }
  void Restart(const char* at) {
    // The world is rebuilt on the same save, so references to rows or missions from before must
    // not be used again; Row and Dealt go through the current instance for that reason.
    Relaunch();
    Launch(at);
  }

  std::vector<int> Dealt() const {
    std::vector<int> ids;
    for (const auto& row : DailyMissions::instance->currentMissions)
      ids.push_back(row->missionData->missionId);
    return ids;
  }
  MissionController& Row(int slot) const {
    return *DailyMissions::instance->currentMissions[static_cast<std::size_t>(slot)];
  }
  // Goes through the click event, as a press by the player would. It does not look at whether the
  // button is interactable, which lets the test try a second claim.
  void Claim(int slot) const { Row(slot).claimButton->onClick.Invoke(); }

  GameManager* game_ = nullptr;
};

TEST_F(DailyMissionsTest, TwoDaysOfMissionsWithAClaimEachThroughRestartsNewYearAndAClockSetBack) {
  Launch("2026-12-31 10:00:00");
  EXPECT_EQ(Dealt(), (std::vector<int>{1, 2, 3})) << "first start: catalogue order, secret skipped";
  EXPECT_FALSE(DailyMissions::instance->isNewDay);
  Hooks().trackGemCollected();
  Hooks().trackGemCollected();
  ASSERT_TRUE(Row(0).isFinished);
  EXPECT_TRUE(Row(0).claimButton->gameObject().activeSelf());
  Claim(0);
  // 2.5 gems pay 2 (halves to even) and count as three collected gems.
  EXPECT_EQ(game_->Gems(), 2);
  // Two gems collected plus three reported by the claim make 5, past the target of 2: a finished
  // row goes on counting, and gems from a reward count as collected.
  EXPECT_EQ(Row(0).progress, 5);
  Claim(0);
  EXPECT_EQ(game_->Gems(), 2) << "a reward is claimed once";

  Restart("2026-12-31 18:30:00");
  EXPECT_EQ(Dealt(), (std::vector<int>{1, 2, 3})) << "same day: the same set comes back";
  EXPECT_EQ(Row(0).progress, 5);
  EXPECT_TRUE(Row(0).isCollected);
  EXPECT_FALSE(Row(0).claimButton->interactable);
  EXPECT_EQ(Row(0).claimText->text, "Claimed");

  Restart("2027-01-01 00:00:05");
  EXPECT_TRUE(DailyMissions::instance->isNewDay) << "the turn of the year is a new day";
  // The first three were shown on the day before, so dealing goes on at 4 in catalogue order,
  // although the day of the year fell from 365 to 1.
  EXPECT_EQ(Dealt(), (std::vector<int>{4, 5, 6}));
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(Row(slot).progress, 0);
    EXPECT_FALSE(Row(slot).isCollected);
  }
  Hooks().trackLevelCompleted();
  Hooks().trackLevelCompleted();
  // Row 1 holds mission 5, which needs two levels and pays 8; with the 2 gems from before that
  // makes 10.
  Claim(1);
  EXPECT_EQ(game_->Gems(), 10);

  // The set was dealt for the first of January, which now lies ahead of the clock. Treating that
  // as a new day would let a player earn rewards again by changing the date.
  Restart("2026-12-31 12:00:00");
  EXPECT_FALSE(DailyMissions::instance->isNewDay) << "a clock set back deals nothing new";
  EXPECT_EQ(Dealt(), (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(Row(1).isCollected);
  EXPECT_EQ(game_->Gems(), 10);

  // The first of January a year later has the same day of the year and is still a new day.
  Restart("2028-01-01 09:00:00");
  EXPECT_TRUE(DailyMissions::instance->isNewDay);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_FALSE(Row(slot).isCollected);
    // Missions 1 to 6 have all been shown by now, so this set is drawn at random, and the claimed
    // one-time mission 1 must stay out of the draw.
    EXPECT_NE(Row(slot).missionData->missionId, 1) << "a claimed one-time mission came back";
  }
}

TEST_F(DailyMissionsTest, TheSecretMissionUnlocksOnceAllThreeAreFinishedAndComesBackThatDay) {
  Launch("2026-05-10 08:00:00");
  DailyMissions& missions = *DailyMissions::instance;
  // The day holds missions 1, 2 and 3: two gems finish the first and one level the second, which
  // gives "2/3". The card reported further down finishes the third and unlocks the secret.
  Hooks().trackGemCollected();
  Hooks().trackGemCollected();
  Hooks().trackLevelCompleted();
  EXPECT_FALSE(missions.isSecretMissionSet);
  EXPECT_EQ(missions.secretProgressText->text, "2/3");
  CardsHooks().trackMission(CardMissionObjective::CardCollection);
  ASSERT_TRUE(missions.isSecretMissionSet);
  EXPECT_EQ(missions.secretMission->missionData->missionId, 0);
  EXPECT_FALSE(missions.secretLockedPanel->activeSelf());
  // The secret row counts levels from now on.
  Hooks().trackMission(static_cast<int>(Obj::LevelCompleting), 1);
  EXPECT_TRUE(missions.secretMission->isFinished);

  Restart("2026-05-10 20:00:00");
  ASSERT_TRUE(DailyMissions::instance->isSecretMissionSet);
  EXPECT_EQ(DailyMissions::instance->secretMission->missionData->missionId, 0);
  // One level was completed before the unlock and one after it. A progress of 1 shows that the
  // earlier one did not count and that the restart neither lost nor repeated the later one.
  EXPECT_EQ(DailyMissions::instance->secretMission->progress, 1);
}

TEST_F(DailyMissionsTest, AGameLeftRunningDealsTheNewSetAtMidnight) {
  Launch("2026-03-01 23:59:58");
  EXPECT_EQ(DailyMissions::instance->timerText->text, "00:00:02");
  // These 180 frames have to carry the clock past the two seconds left, so the new set is dealt
  // while the game runs and without a restart.
  Step(60 * 3);
  EXPECT_TRUE(DailyMissions::instance->isNewDay);
  EXPECT_EQ(Dealt(), (std::vector<int>{4, 5, 6}));
  // The second of March is day 31 + 28 + 2 = 61 of 2026.
  EXPECT_EQ(SavedOnDisk().savedMissions.day, 61);
}

TEST_F(DailyMissionsTest, ThePanelClosesEvenWhenItsCloseButtonIsPressedEveryFrame) {
  DailyMissions& missions = Launch("2026-03-01 12:00:00");
  missions.OpenDailyMissions();
  Step(30);
  ASSERT_TRUE(missions.missionsPanel->activeSelf());
  // A close that began anew on every call would never reach its end under this loop; repeated
  // calls must let the running one finish.
  for (int frame = 0; frame < 30; ++frame) {
    missions.CloseDailyMissions();
    Step();
  }
  EXPECT_FALSE(missions.missionsPanel->activeSelf());
}

TEST(DailyMissionsRules, CountdownAndDayDecision) {
  using engine::LocalDateTime;
  // The countdown is 24 hours minus the time of day, so 13:04:05 leaves 10:55:55. Midnight itself
  // shows the full 24:00:00 and not zero.
  EXPECT_EQ(DailyMissions::CountdownText(*LocalDateTime::Parse("2026-06-01 23:59:30")), "00:00:30");
  EXPECT_EQ(DailyMissions::CountdownText(*LocalDateTime::Parse("2026-06-01 00:00:00")), "24:00:00");
  EXPECT_EQ(DailyMissions::CountdownText(*LocalDateTime::Parse("2026-06-01 13:04:05")), "10:55:55");

  const LocalDateTime today = *LocalDateTime::Parse("2026-06-01 12:00");
  // DayNumber runs on across years, while DayOfYear starts again at 1 each January; here the
  // latter is 152. The decision needs both, since the save stores just the day of the year.
  const long long d = today.DayNumber();
  const int doy = today.DayOfYear();
  // Without a dealt date the saved day alone decides. A dealt date counts if its day of the year
  // agrees with the save: d - 365 falls on day 152 as well and means a new day, but d - 10 falls
  // on day 142, so it is ignored and the saved 152 means the same day.
  struct Case {
    int savedDay;
    bool hasSet;
    std::optional<long long> dealt;
    MissionDayStart expected;
  } cases[] = {
      {doy, false, std::nullopt, MissionDayStart::FirstDeal},
      {doy, true, std::nullopt, MissionDayStart::SameDay},
      {doy - 1, true, std::nullopt, MissionDayStart::NewDay},
      {doy, true, d, MissionDayStart::SameDay},
      {doy - 1, true, d - 1, MissionDayStart::NewDay},
      // Set back: dealt tomorrow by the clock's reading.
      {LocalDateTime::FromSecondsSinceEpoch((d + 1) * 86400).DayOfYear(), true, d + 1,
       MissionDayStart::SameDay},
      // A year ago on the same day of the year.
      {doy, true, d - 365, MissionDayStart::NewDay},
      // The date in the preferences does not belong to the save: the save's day decides.
      {doy, true, d - 10, MissionDayStart::SameDay},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideMissionDay(c.savedDay, c.hasSet, c.dealt, today), c.expected)
        << c.savedDay << " " << (c.dealt ? *c.dealt - d : 0);
}

}  // namespace
}  // namespace deckrunner
