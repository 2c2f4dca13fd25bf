/*
 * Checks the loaders for the gates and collectables content, first on the real files and then on
 * damaged ones. A failing case takes the real JSON, changes one value, writes the result to a
 * temporary folder and loads from there, so the assets themselves are never written to. The error
 * has to give the path of the entry and a phrase describing the problem. Because everything but
 * one value is valid, the error can only come from that change.
 */
#include "runner/gates/gates_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "runner/collectables/collectables_content.h"

namespace deckrunner {
namespace {

using nlohmann::json;

// A copy of the real content folder's runner files, to break one value at a time.
class RunnerContentTest : public ::testing::Test {
 protected:
  // The folder starts with an empty "runner" subfolder, so a loader finds only what the test has
  // written. The random suffix keeps test processes that run at the same time apart.
  void SetUp() override {
    std::random_device device;
    dir_ = std::filesystem::temp_directory_path() /
           ("deckrunner-runner-content-" + std::to_string(device()));
    std::filesystem::create_directories(dir_ / "runner");
  }
  // Also runs after a failed ASSERT, so the folder does not stay behind.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static json Real(const std::string& file) {
    std::ifstream in(std::filesystem::path(DR_ASSETS_DIR) / "runner" / file);
    return json::parse(in);
  }
  void Write(const std::string& file, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a loader opens the file. An earlier file of the same name is replaced.
    std::ofstream(dir_ / "runner" / file) << text;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

TEST_F(RunnerContentTest, TheAuthoredContentLoads) {
  GatesLoad gates = LoadGates(DR_ASSETS_DIR);
  ASSERT_TRUE(gates) << gates.error->Message();
  EXPECT_GE(gates.content->triggerDepth, 0.5f);
  // The order of the colour gates is fixed as Silver, Gold, Diamond, so index 2 must be the
  // diamond one.
  EXPECT_EQ(gates.content->colorGates[2].label, "DIAMOND");
  CollectablesLoad collectables = LoadCollectables(DR_ASSETS_DIR);
  ASSERT_TRUE(collectables) << collectables.error->Message();
  EXPECT_EQ(collectables.content->moneyAmount, 10);
  EXPECT_EQ(collectables.content->handSkins.size(), 6u);
  EXPECT_EQ(collectables.content->cardBackSkins[4].style, CardBackSkinLook::Pattern::Stars);
}

TEST_F(RunnerContentTest, ABrokenGatesFileNamesItsPlaceAndProblem) {
  // Covers more than bad values: "gateWidht" is misspelt on purpose to show that unknown fields
  // are refused, and swapping the first two colour gates shows that order counts, with the error
  // at the first one out of place.
  struct Case {
    std::function<void(json&)> breakIt;
    const char* entry;
    const char* problem;
  } cases[] = {
      {[](json& j) { j.erase("badGateColor"); }, "badGateColor", "is missing"},
      {[](json& j) { j["goodGateColor"] = "blue"; }, "goodGateColor", "#rrggbb"},
      {[](json& j) { j["triggerDepth"] = 0.2; }, "triggerDepth", "from 0.5"},
      {[](json& j) { j["gateWidht"] = 2; }, "gateWidht", "not a known field"},
      {[](json& j) { j["colorGates"].erase(2); }, "colorGates", "Silver, Gold and Diamond"},
      {[](json& j) { std::swap(j["colorGates"][0], j["colorGates"][1]); },
       "colorGates[0].gateColor", "must be Silver here"},
      {[](json& j) {
         j["upgradeGate"]["mover"]["rotatingDirection"] = {0, 0, 0};
       },
       "upgradeGate.mover.rotatingDirection", "zero vector"},
      {[](json& j) { j["effects"]["good"] = 3; }, "effects.good", "colour"},
  };
  for (const Case& c : cases) {
    json doc = Real("gates.json");
    c.breakIt(doc);
    Write("gates.json", doc.dump());
    GatesLoad load = LoadGates(dir());
    SCOPED_TRACE(c.entry);
    ASSERT_FALSE(load);
    // Searches for the name, so the reported file may carry its folder path as well.
    EXPECT_NE(load.error->file.find("gates.json"), std::string::npos);
    EXPECT_EQ(load.error->entry, c.entry);
    EXPECT_NE(load.error->problem.find(c.problem), std::string::npos) << load.error->problem;
  }
}

TEST_F(RunnerContentTest, ABrokenCollectablesFileNamesItsPlaceAndProblem) {
  // Several cases sit just outside a limit: one skin where two are the least, an interval of 0
  // where 0.05 is the least, two numbers where three are needed. The loader knows "roatatingSpeed"
  // by exactly this spelling, so the key here has to match it.
  struct Case {
    std::function<void(json&)> breakIt;
    const char* entry;
    const char* problem;
  } cases[] = {
      {[](json& j) { j["moneyAmount"] = -1; }, "moneyAmount", "from 0"},
      {[](json& j) { j["handSkins"] = json::array({j["handSkins"][0]}); }, "handSkins",
       "2 to 16 skins"},
      {[](json& j) { j["cardBackSkins"][3]["style"] = "plaid"; }, "cardBackSkins[3].style",
       "stripes, dots"},
      {[](json& j) { j["obstacles"]["doorSwitchInterval"] = 0; }, "obstacles.doorSwitchInterval",
       "from 0.05"},
      {[](json& j) {
         j["obstacles"]["button"]["objectNewLocation"] = {0, 1};
       },
       "obstacles.button.objectNewLocation", "three numbers"},
      {[](json& j) { j["pickupSpin"]["roatatingSpeed"] = "fast"; }, "pickupSpin.roatatingSpeed",
       "must be a number"},
  };
  for (const Case& c : cases) {
    json doc = Real("collectables.json");
    c.breakIt(doc);
    Write("collectables.json", doc.dump());
    CollectablesLoad load = LoadCollectables(dir());
    SCOPED_TRACE(c.entry);
    ASSERT_FALSE(load);
    EXPECT_EQ(load.error->entry, c.entry);
    EXPECT_NE(load.error->problem.find(c.problem), std::string::npos) << load.error->problem;
  }
}

TEST_F(RunnerContentTest, AMissingOrUnreadableFileIsAnErrorNotACrash) {
  // Nothing has been written yet, so the file is missing and the error belongs to the file as a
  // whole.
  EXPECT_EQ(LoadGates(dir()).error->entry, "(file)");
  // 1e400 is well-formed JSON but beyond the range of a double, which ends near 1.8e308, so the
  // parser reports an overflow.
  Write("gates.json", "{\"gateWidth\": 1e400}");
  EXPECT_NE(LoadGates(dir()).error->problem.find("number overflow"), std::string::npos);
  // Ends in the middle of a value, which makes it a syntax error.
  Write("gates.json", "{\"goodGateColor\": ");
  GatesLoad load = LoadGates(dir());
  ASSERT_FALSE(load);
  EXPECT_NE(load.error->problem.find("not valid JSON"), std::string::npos);
  // Valid JSON of the wrong kind: an array parses without trouble, so the loader itself has to
  // refuse it.
  Write("collectables.json", "[]");
  EXPECT_EQ(LoadCollectables(dir()).error->problem, "must be an object");
}

}  // namespace
}  // namespace deckrunner
