/*
 * Checks which missions are picked for the slots of a day, without a game world around it. The
 * dealer works on a catalogue and on saved entries that lie in the same order, so one index serves
 * for both. It deals daily missions in catalogue order until all have been shown and then draws at
 * random. The helpers play the part of the caller, who marks what was dealt and moves those marks
 * on when a day ends. Random draws are seeded, so each run repeats.
 */
#include "missions/mission_dealer.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace deckrunner {
namespace {

using Obj = MissionObjectiveType;

// Target and reward are the same for all missions, because the tests here turn on type, objective
// and place alone.
MissionData Mission(int id, MissionType type, Obj objective) {
  MissionData m;
  m.missionId = id;
  m.missionType = type;
  m.missionObjectiveType = objective;
  m.missionObjective = "mission " + std::to_string(id);
  m.missionObjectiveProgress = 2;
  m.missionRewardAmount = 10;
  return m;
}

// A secret first, then one-time and repeatable missions of several kinds.
std::vector<MissionData> Catalogue() {
  // The daily missions are 1 to 5, with secrets at both ends. Card collection occurs just once, at
  // 3, which lets the tests below foresee some random draws.
  return {Mission(0, MissionType::Secret, Obj::LevelCompleting),
          Mission(1, MissionType::OneTime, Obj::LevelCompleting),
          Mission(2, MissionType::OneTime, Obj::GemCollection),
          Mission(3, MissionType::Repeatable, Obj::CardCollection),
          Mission(4, MissionType::Repeatable, Obj::LevelCompleting),
          Mission(5, MissionType::Repeatable, Obj::GemCollection),
          Mission(6, MissionType::Secret, Obj::GemCollection)};
}

SavedMissions Fresh(const std::vector<MissionData>& catalogue) {
  SavedMissions saved;
  // One entry per mission in catalogue order; NextDay and the tests index the entries by mission,
  // so this order must hold.
  for (const MissionData& m : catalogue) {
    MissionVariables entry;
    entry.savedMissionId = m.missionId;
    entry.isSecret = m.missionType == MissionType::Secret;
    entry.isRepeatable = m.missionType == MissionType::Repeatable;
    saved.missionVariables.push_back(entry);
  }
  // Three daily slots, followed by the slot of the secret mission at place 3.
  saved.dailyMissionsId.assign(4, 0);
  return saved;
}

// Deals three slots the way a day does: each marked as dealt in this run.
std::vector<int> DealThree(const std::vector<MissionData>& catalogue, SavedMissions& saved) {
  MissionDealer dealer(catalogue, saved);
  std::vector<int> dealt;
  for (int slot = 0; slot < 3; ++slot) {
    // The missions already dealt today are passed in, so that the dealer can avoid both the same
    // mission and the same kind.
    const int index = dealer.DealDaily(dealt);
    dealt.push_back(index);
    if (MissionVariables* entry = dealer.Entry(index)) entry->currentlyShown = true;
  }
  return dealt;
}

void NextDay(SavedMissions& saved, const std::vector<int>& yesterday) {
  // The shown mark lasts over the days and moves the catalogue order on, while currentlyShown
  // covers just the present run and is cleared for all entries.
  for (int index : yesterday) {
    saved.missionVariables[static_cast<std::size_t>(index)].isShown = true;
  }
  for (auto& entry : saved.missionVariables) entry.currentlyShown = false;
}

TEST(MissionDealer, CatalogueOrderSkipsSecretsThenMovesOnOneMissionPerSlotPerDay) {
  const auto catalogue = Catalogue();
  SavedMissions saved = Fresh(catalogue);
  EXPECT_TRUE(MissionDealer(catalogue, saved).InCatalogueOrderPhase());
  const std::vector<int> day1 = DealThree(catalogue, saved);
  EXPECT_EQ(day1, (std::vector<int>{1, 2, 3}));
  NextDay(saved, day1);
  // Day 2: 4 and 5 are the last daily missions; the third slot is drawn at random with a kind
  // unlike both.
  engine::Random::Seed(7);
  const std::vector<int> day2 = DealThree(catalogue, saved);
  // Missions 4 and 5 take up levels and gems, which leaves card collection for the third slot.
  // Only mission 3 has that kind, so the outcome does not hang on the seed.
  EXPECT_EQ(day2[0], 4);
  EXPECT_EQ(day2[1], 5);
  EXPECT_FALSE(MissionDealer(catalogue, saved).InCatalogueOrderPhase());
  EXPECT_EQ(catalogue[static_cast<std::size_t>(day2[2])].missionObjectiveType, Obj::CardCollection);
}

TEST(MissionDealer, RandomDaysNeverRepeatAMissionOrAKindAndSkipClaimedOneTimeMissions) {
  const auto catalogue = Catalogue();
  SavedMissions saved = Fresh(catalogue);
  // With every entry shown the catalogue order is used up, and all three slots are drawn at
  // random.
  for (auto& entry : saved.missionVariables) entry.isShown = true;
  saved.missionVariables[2].isCompleted = true;  // one-time gem mission claimed
  saved.missionVariables[3].isCompleted = true;  // repeatable: may come again
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random::Seed(seed);
    // Each seed works on a copy; otherwise the marks set by one deal would carry over into the
    // next.
    SavedMissions day = saved;
    const std::vector<int> dealt = DealThree(catalogue, day);
    std::set<Obj> kinds;
    for (int index : dealt) {
      // Stops the test before a negative index is used to look into the catalogue.
      ASSERT_GE(index, 0);
      const MissionData& m = catalogue[static_cast<std::size_t>(index)];
      EXPECT_NE(m.missionType, MissionType::Secret);
      EXPECT_NE(index, 2) << "a claimed one-time mission came back";
      kinds.insert(m.missionObjectiveType);
      seen.insert(index);
    }
    // Three slots with three kinds need mission 3 for the cards, 5 for the gems because 2 is
    // claimed, and either 1 or 4 for the levels.
    EXPECT_EQ(kinds.size(), 3u) << "seed " << seed;
  }
  EXPECT_TRUE(seen.count(3)) << "a claimed repeatable mission is dealt again";
}

TEST(MissionDealer, ACatalogueShortOfKindsStillDealsEverySlot) {
  // Only two kinds among the daily missions, all one-time and claimed: the draw eases its rules
  // instead of looking forever.
  std::vector<MissionData> catalogue = {Mission(0, MissionType::OneTime, Obj::GemCollection),
                                        Mission(1, MissionType::OneTime, Obj::LevelCompleting),
                                        Mission(2, MissionType::Secret, Obj::GemCollection)};
  SavedMissions saved = Fresh(catalogue);
  for (auto& entry : saved.missionVariables) entry.isShown = entry.isCompleted = true;
  const std::vector<int> dealt = DealThree(catalogue, saved);
  // Three slots but two daily missions, so one has to repeat. Even then the secret at index 2 must
  // stay out.
  for (int index : dealt) {
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 2);
  }
}

TEST(MissionDealer, SecretsInOrderThenAtRandomAndSavedIndicesAreChecked) {
  const auto catalogue = Catalogue();
  SavedMissions saved = Fresh(catalogue);
  MissionDealer dealer(catalogue, saved);
  EXPECT_EQ(dealer.DealSecret(), 0);
  // The dealer was built before this change and must see it, so it has to read the caller's save
  // and not a copy. Once both secrets are shown, either may be drawn.
  saved.missionVariables[0].isShown = true;
  EXPECT_EQ(dealer.DealSecret(), 6);
  saved.missionVariables[6].isShown = true;
  for (std::uint64_t seed = 1; seed < 20; ++seed) {
    engine::Random::Seed(seed);
    const int secret = dealer.DealSecret();
    EXPECT_TRUE(secret == 0 || secret == 6);
  }
  // One saved index of each sort: a valid daily mission, one beyond the seven entries, a secret in
  // a daily slot and a secret in its own slot. A save may no longer fit the catalogue, so an index
  // that does not suit its slot gives -1.
  saved.dailyMissionsId = {3, 99, 0, 6};
  EXPECT_EQ(dealer.SavedDaily(0), 3);
  EXPECT_EQ(dealer.SavedDaily(1), -1) << "beyond the catalogue";
  EXPECT_EQ(dealer.SavedDaily(2), -1) << "a secret in a daily slot";
  EXPECT_EQ(dealer.SavedSecret(3), 6);
  // Slot 0 holds mission 3, which is not a secret.
  EXPECT_EQ(dealer.SavedSecret(0), -1);
}

}  // namespace
}  // namespace deckrunner
