/*
 * Checks the two places where lab runs touch the user's files: reading a variant file and
 * preparing the output folder. Both functions return an optional problem text, so an empty result
 * means success and EXPECT_FALSE marks the good cases. Each test works in a temporary folder that
 * the fixture creates before it and removes after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "replay/lab_folder.h"
#include "replay/variant_file.h"

namespace deckrunner {
namespace {

namespace fs = std::filesystem;

class LabFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    // Tests within one process share the name, which is why leftovers are removed first.
    dir_ = fs::temp_directory_path() / ("dr-lab-files-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error-code overloads keep a failed cleanup from throwing out of TearDown. Owner
    // permissions are added first because a folder without them could not be emptied.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  // Accepts nested names, creating the folders in between, and overwrites a file that is already
  // there. The temporary stream closes at the end of its statement, so the text is on disk before
  // the path is returned.
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path file = dir_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  fs::path dir_;
};

// Whole numbers are judged by value, not by spelling: 5.0 passes for I_AFK_TIMER while 4.5 fails
// for I_INT_LEVEL_START. The range counts as well: 3000000000 is above 2147483647, the largest
// 32-bit int, and 1e308 fits a double but not a float.
TEST_F(LabFiles, AVariantMustBeAnObjectOfKnownKeysOfTheirType) {
  EXPECT_FALSE(VariantFileProblem(Write("good.json", R"({"B_CURVE_COURSES": false,
      "I_INT_LEVEL_START": 6, "F_PLAYER_SPEED": 1.5, "I_AFK_TIMER": 5.0,
      "S_COURSE_ECONOMY": "fast"})")));
  // An object without keys is a valid variant, whereas the empty file in the cases below is not
  // even JSON.
  EXPECT_FALSE(VariantFileProblem(Write("defaults.json", "{}")));
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\"B_CURVE_COURSES\": tru}", "is not valid JSON: line 1, column"},
      {"", "is not valid JSON"},
      {"[1, 2]", "must be a JSON object of remote variables, not array"},
      {"{\"B_CURVE_COURSE\": true}",
       "names \"B_CURVE_COURSE\", which is not a remote variable of the game (did you mean "
       "B_CURVE_COURSES?)"},
      {"{\"B_CURVE_COURSES\": 1}", "B_CURVE_COURSES must be true or false, not number 1"},
      {"{\"I_INT_LEVEL_START\": 4.5}", "I_INT_LEVEL_START must be a whole number"},
      {"{\"I_INT_LEVEL_START\": 3000000000}", "I_INT_LEVEL_START must be a whole number"},
      {"{\"I_INT_LEVEL_START\": \"4\"}", "not string \"4\""},
      {"{\"F_PLAYER_SPEED\": 1e308}", "F_PLAYER_SPEED must be a number a float can hold"},
      {"{\"F_PLAYER_SPEED\": true}", "F_PLAYER_SPEED must be a number"},
      {"{\"S_COURSE_ECONOMY\": 3}", "S_COURSE_ECONOMY must be a text"},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same file. The problem is matched by a part of its text, and it
    // must stay on one line even when it quotes the parser.
    auto problem = VariantFileProblem(Write("bad.json", c.text));
    ASSERT_TRUE(problem) << c.text;
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
  }
  EXPECT_NE(VariantFileProblem(dir_ / "missing.json")->find("there is no variant file"),
            std::string::npos);
  // A folder exists but is no readable file, so it gets a different message from a missing path.
  EXPECT_NE(VariantFileProblem(dir_)->find("cannot be read"), std::string::npos);
  // The name drops the folder and the extension but keeps spaces.
  EXPECT_EQ(VariantName("lab/fast gates.json"), "fast gates");
}

// Walks one output folder through its whole life: created, filled, refused without force, refused
// with a foreign file in it, and at last cleared. The steps build on each other, so their order
// matters.
TEST_F(LabFiles, AnEarlierReportIsReplacedOnlyWithForceAndNothingElseEver) {
  const fs::path out = dir_ / "out";
  EXPECT_FALSE(PrepareLabFolder(out, false));
  // The manifest is written already during preparation, so a later call can recognise the folder
  // as a lab report.
  EXPECT_TRUE(fs::exists(out / kLabManifest));
  // An empty folder that exists is taken as it is.
  fs::create_directories(dir_ / "empty");
  EXPECT_FALSE(PrepareLabFolder(dir_ / "empty", false));

  Write("out/levels.csv", "old rows");
  Write("out/players/a/1/cardSave.save", "old save");
  auto refused = PrepareLabFolder(out, false);
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("holds an earlier lab report; give --force"), std::string::npos);
  // Reads the old rows back to show that a refusal has left the earlier results untouched.
  std::ifstream old(out / kLabLevels);
  std::string kept;
  std::getline(old, kept);
  EXPECT_EQ(kept, "old rows");

  // With something of the user's in it, even --force leaves the folder alone.
  Write("out/notes.txt", "mine");
  refused = PrepareLabFolder(out, true);
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("\"notes.txt\", which is not part of a lab report"), std::string::npos);
  EXPECT_TRUE(fs::exists(out / kLabLevels));
  // The foreign file has to go first, since it alone would make the forced call below fail again.
  fs::remove(out / "notes.txt");

  EXPECT_FALSE(PrepareLabFolder(out, true));
  EXPECT_FALSE(fs::exists(out / kLabLevels));
  EXPECT_FALSE(fs::exists(out / kLabPlayers));

  // This folder has content but no manifest, so force does not apply to it.
  Write("stranger/photo.png", "x");
  EXPECT_NE(PrepareLabFolder(dir_ / "stranger", true)->find("holds no lab report"),
            std::string::npos);
  EXPECT_NE(PrepareLabFolder(Write("a-file", "x"), false)->find("is a file, not a folder"),
            std::string::npos);
  // The parent of this path is a regular file, so no folder can be made below it.
  EXPECT_NE(PrepareLabFolder(Write("a-file", "x") / "below", false)->find("cannot create"),
            std::string::npos);
}

}  // namespace
}  // namespace deckrunner
