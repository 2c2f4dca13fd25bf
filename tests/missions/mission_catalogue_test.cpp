/*
 * Loads mission catalogues from disk and checks the rules they must meet, then checks how a reward
 * turns into gems. The first test takes the authored catalogue of the game, the second writes one
 * small catalogue after another to a temporary folder and compares the error with the rule that
 * was broken. The reward test needs no catalogue and calls two functions of the mission controller
 * with plain numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "missions/mission_controller.h"
#include "missions/mission_data.h"

namespace deckrunner {
namespace {

TEST(MissionCatalogue, TheAuthoredCatalogueLoadsAndCanDealEveryDay) {
  MissionCatalogueLoad load = LoadMissionCatalogue(DR_ASSETS_DIR);
  // The error is read only if the load failed, because GoogleTest evaluates the streamed message
  // just for a failing check.
  ASSERT_TRUE(load) << load.error->Message();
  std::set<MissionObjectiveType> repeatable;
  std::set<MissionObjectiveType> all;
  for (const MissionData& m : load.content->missions) {
    all.insert(m.missionObjectiveType);
    if (m.missionType == MissionType::Repeatable) repeatable.insert(m.missionObjectiveType);
  }
  // A day has three slots of different kinds. Claimed one-time missions drop out, so in the long
  // run the repeatable ones must supply three kinds by themselves.
  EXPECT_GE(repeatable.size(), 3u);
  // Counted over missions of every type, so an objective type added to the code without a mission
  // in the catalogue fails here.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(MissionData::kObjectiveTypeCount));
}

TEST(MissionCatalogue, ABrokenCatalogueNamesFileEntryAndProblem) {
  // A secret mission with id 0. It has to stand first in each list, because an id must equal the
  // place in the list.
  const std::string good =
      R"({"missionId": 0, "missionType": "Secret", "missionObjectiveType": "GemCollection",
          "missionObjective": "x", "missionObjectiveProgress": 1, "missionRewardAmount": 1})";
  // Only the id and the objective type vary, so a case that fails does so because of these two or
  // of the mix of missions.
  auto repeatable = [](int id, const char* type) {
    return std::string(R"({"missionId": )") + std::to_string(id) +
           R"(, "missionType": "Repeatable", "missionObjectiveType": ")" + type +
           R"(", "missionObjective": "x", "missionObjectiveProgress": 1, "missionRewardAmount": 1})";
  };
  const std::string three = repeatable(1, "GemCollection") + "," +
                            repeatable(2, "LevelCompleting") + "," +
                            repeatable(3, "CardCollection");
  // An empty problem means that the catalogue must load. The others each aim at one rule: no
  // secret mission, three missions of one kind, id 5 at place 1, an unknown objective type, a
  // character objective without its character, and a target of 0.
  struct Case {
    std::string missions;
    std::string problem;
  } cases[] = {
      {good + "," + three, ""},
      {repeatable(0, "GemCollection") + "," + repeatable(1, "LevelCompleting") + "," +
           repeatable(2, "CardCollection"),
       "Secret"},
      {good + "," + repeatable(1, "GemCollection") + "," + repeatable(2, "GemCollection"),
       "three objective types"},
      {good + "," + repeatable(5, "GemCollection"), "place in the list"},
      {good + "," + repeatable(1, "Flying"), "must be one of"},
      {R"({"missionId": 0, "missionType": "Secret", "missionObjectiveType": "CharacterStreamCompleting",
          "missionObjective": "x", "missionObjectiveProgress": 1, "missionRewardAmount": 1})",
       "missionCardCharacter"},
      {R"({"missionId": 0, "missionType": "Secret", "missionObjectiveType": "GemCollection",
          "missionObjective": "x", "missionObjectiveProgress": 0, "missionRewardAmount": 1})",
       "1 to 100000"},
  };
  std::random_device device;
  const auto root =
      std::filesystem::temp_directory_path() / ("deckrunner-missions-" + std::to_string(device()));
  std::filesystem::create_directories(root / "missions");
  for (const Case& c : cases) {
    // Each case overwrites the same file, and the temporary stream closes it at the end of the
    // statement, before the load on the next line.
    std::ofstream(root / "missions" / "missions.json") << R"({"missions": [)" << c.missions << "]}";
    MissionCatalogueLoad load = LoadMissionCatalogue(root);
    if (c.problem.empty()) {
      EXPECT_TRUE(load) << load.error->Message();
      continue;
    }
    // An assertion rather than an expectation, since the lines after it read the error, which a
    // successful load does not have.
    ASSERT_FALSE(load) << c.missions;
    EXPECT_NE(load.error->Message().find("missions.json"), std::string::npos);
    EXPECT_NE(load.error->Message().find(c.problem), std::string::npos) << load.error->Message();
  }
  std::filesystem::remove_all(root);
}

TEST(MissionRewards, RoundHalvesToEvenAndReportEveryStartedGem) {
  // Payment rounds to the nearest gem with halves to even, so 2.5 pays 2 and 3.5 pays 4. Reports
  // round up instead: 2.5 reports 3, and 0.4 reports 1 though it pays nothing. Zero and negative
  // rewards give 0 for both.
  struct Case {
    float reward;
    int gems;
    int reports;
  } cases[] = {{2.5f, 2, 3}, {3.5f, 4, 4}, {10, 10, 10}, {0.4f, 0, 1}, {0, 0, 0}, {-3, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(MissionController::RewardGems(c.reward), c.gems) << c.reward;
    EXPECT_EQ(MissionController::RewardGemReports(c.reward), c.reports) << c.reward;
  }
}

}  // namespace
}  // namespace deckrunner
