#include <gtest/gtest.h>

#include <string>

#include "platform/script/state_dump.h"
#include "varfold_fixture.h"

namespace deckrunner::testing {
namespace {

// What `dump NAME` prints under NAME, or null when nothing is registered under it.
nlohmann::json Dumped(const engine::World& world, const std::string& name) {
  std::string error;
  auto dump = engine::DumpState(world, name, error);
  EXPECT_TRUE(error.empty()) << error;
  if (!dump || !dump->contains(name)) return nullptr;
  return nlohmann::json::parse(dump->at(name).dump());
}

TEST_F(VarfoldTest, DumpsShowTheDecisionTheValuesItCopiedAndTheGameStateSettings) {
  Launch(true);
  StartUp();
  nlohmann::json varfold = Dumped(world(), "Varfold");
  EXPECT_EQ(varfold["hasInitialized"], false);
  EXPECT_EQ(varfold["variant"], "pending");
  EXPECT_EQ(varfold["values"], nlohmann::json::object());
  EXPECT_EQ(varfold["connectingPanel"], true);

  Deliver({{"I_INT_LEVEL_START", 9}, {"F_HAND_MAX_SPEED", 1.7}, {"B_UI_RE_DESIGN", false}});
  Step();
  varfold = Dumped(world(), "Varfold");
  EXPECT_EQ(varfold["hasInitialized"], true);
  EXPECT_EQ(varfold["remoteReady"], true);
  EXPECT_EQ(varfold["variant"], "remote");
  EXPECT_EQ(varfold["values"]["int_level_start"], 9);
  EXPECT_EQ(varfold["values"]["ui_re_design"], false);
  // Floats print as their short decimal text.
  EXPECT_EQ(varfold["values"]["hand_max_speed"].dump(), "1.7");
  EXPECT_FALSE(varfold["values"].contains("linear_version"));  // never copied

  nlohmann::json game = Dumped(world(), "GameManager");
  EXPECT_EQ(game["playingState"], "Idle");
  EXPECT_EQ(game["hasStarted"], false);
  EXPECT_EQ(game["switches"]["isVarfoldFetching"], true);
  nlohmann::json& settings = game["settings"];
  EXPECT_EQ(settings["int_level_start"], 9);
  EXPECT_EQ(settings["card_start"], "zelk");
  EXPECT_EQ(settings["hand_progressive_speed"].dump(), "0.015");
  // Every value the copy wrote is in the game state's settings, with the same value.
  for (const auto& [name, value] : varfold["values"].items())
    EXPECT_EQ(settings.value(name, nlohmann::json()), value) << name;
}

TEST_F(VarfoldTest, LaterLaunchWithTheServiceNotReadyDumpsTheGamesOwnValues) {
  WriteSaveWithAttempts(3);
  Launch(true);
  StartUp();
  nlohmann::json varfold = Dumped(world(), "Varfold");
  EXPECT_EQ(varfold["hasInitialized"], true);
  EXPECT_EQ(varfold["remoteReady"], false);
  EXPECT_EQ(varfold["variant"], "own");
  EXPECT_EQ(varfold["values"], nlohmann::json::object());
  EXPECT_EQ(Dumped(world(), "GameManager")["settings"]["int_level_start"], 2);
}

TEST_F(VarfoldTest, PartsLeaveWithTheirManagers) {
  Launch(true);
  StartUp();
  ASSERT_TRUE(engine::StateDump::Capture("Varfold"));
  ASSERT_TRUE(engine::StateDump::Capture("GameManager"));
  // A second game state destroys itself and leaves the first one's part in place.
  AddGameManager();
  Step();
  EXPECT_TRUE(engine::StateDump::Capture("GameManager"));
  Relaunch();
  EXPECT_FALSE(engine::StateDump::Capture("Varfold"));
  EXPECT_FALSE(engine::StateDump::Capture("GameManager"));
}

}  // namespace
}  // namespace deckrunner::testing
