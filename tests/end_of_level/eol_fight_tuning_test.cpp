/*
 * Checks the loader of the fight values against the authored file and against files broken in one
 * way each. A load gives either content or an error, and the error names the file and the entry at
 * fault, so a bad value can be found from the message alone.
 */
#include "end_of_level/eol_fight_tuning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace deckrunner::testing {
namespace {

TEST(EolFightTuning, TheAuthoredFileHoldsALaunchForEveryEarlyLevel) {
  const EolFightTuningLoad load = LoadEolFightTuning(DR_ASSETS_DIR);
  ASSERT_TRUE(load) << load.error->Message();
  EXPECT_GT(load.content->fightInputRate, 0);
  EXPECT_GE(load.content->eolMultiplierHitForceLevels.size(), 20u);
}

// A broken file names its entry and what is wrong with it.
TEST(EolFightTuning, BrokenValuesAreRefusedByName) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "deckrunner_eol_fight_tuning_test";
  std::filesystem::create_directories(dir / "end_of_level");
  // These are the correct entries without the braces, the rate and the launch list, so that each
  // case adds those itself and breaks just one thing.
  const std::string valid =
      R"("cardFightPosition": [0, -0.2, 0.25], "cardFightEulers": [90, 0, 0],
         "fightingCardPosition": [0, 0, 3.2])";
  // The second text is the entry the error must name. A bad element is named with its index, an
  // unknown key by its own name, and text that is not complete JSON as "(file)".
  const std::pair<std::string, std::string> cases[] = {
      {R"({"fightInputRate": 0, )" + valid + R"(, "eolMultiplierHitForceLevels": [[0, 7, 9]]})",
       "fightInputRate"},
      {R"({"fightInputRate": 0.25, )" + valid + R"(, "eolMultiplierHitForceLevels": []})",
       "eolMultiplierHitForceLevels"},
      {R"({"fightInputRate": 0.25, )" + valid + R"(, "eolMultiplierHitForceLevels": [[0, 7]]})",
       "eolMultiplierHitForceLevels[0]"},
      {R"({"fightInputRate": 0.25, )" + valid + R"(, "eolMultiplierHitForceLevels": [[0, 7, -2]]})",
       "eolMultiplierHitForceLevels[0]"},
      {R"({"fightInputRate": 0.25, "eolMultiplierHitForceLevels": [[0, 7, 9]]})",
       "cardFightPosition"},
      {R"({"fightInputRate": 0.25, "speed": 2, )" + valid +
           R"(, "eolMultiplierHitForceLevels": [[0, 7, 9]]})",
       "speed"},
      {R"({"fightInputRate": 0.25,)", "(file)"},
  };
  for (const auto& [text, entry] : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader reads it, and opening it again replaces the previous case.
    std::ofstream(dir / "end_of_level" / "fight.json") << text;
    const EolFightTuningLoad load = LoadEolFightTuning(dir);
    ASSERT_FALSE(load) << text;
    EXPECT_EQ(load.error->entry, entry) << text;
    EXPECT_EQ(load.error->file, "end_of_level/fight.json");
  }
  std::filesystem::remove_all(dir);
  // With the folder gone the load must fail by its result as well, not by an exception.
  EXPECT_FALSE(LoadEolFightTuning(dir));
}

}  // namespace
}  // namespace deckrunner::testing
