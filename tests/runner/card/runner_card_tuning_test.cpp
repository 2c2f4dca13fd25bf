/*
 * Checks how the card tuning is loaded from runner/card.json, both for the shipped values and for
 * files broken on purpose. Each test gets a temporary assets folder; a case copies the shipped
 * JSON, changes one entry, writes it there and compares the message of the failed load. The
 * messages are matched word for word where the loader decides the wording, and only in part where
 * the system or the JSON library adds its own text.
 */
#include "runner/card/runner_card_tuning.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace deckrunner {
namespace {

using nlohmann::json;

// An assets folder of its own with a runner/card.json made from the shipped one.
class RunnerCardTuningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    // Two random numbers go into the name so that test processes running side by side do not write
    // into each other's folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("deckrunner-card-tuning-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(folder_ / "runner");
    std::ifstream in(std::filesystem::path(DR_ASSETS_DIR) / "runner" / "card.json");
    shipped_ = json::parse(in);
  }
  void TearDown() override {
    // With an error code given, remove_all reports a failed clean-up there instead of throwing out
    // of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  void WriteText(const std::string& text) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a load opens the file.
    std::ofstream(folder_ / "runner" / "card.json") << text;
  }
  // The message of loading the shipped values changed by `change`.
  std::string ErrorAfter(const std::function<void(json&)>& change) const {
    // The change is made on a copy and the whole file is rewritten, so the faults of several cases
    // never add up.
    json document = shipped_;
    change(document);
    WriteText(document.dump());
    const RunnerCardTuningLoad load = LoadRunnerCardTuning(folder_);
    EXPECT_FALSE(load);
    return load.error ? load.error->Message() : "";
  }

  std::filesystem::path folder_;
  json shipped_;
};

TEST_F(RunnerCardTuningTest, TheShippedValuesLoad) {
  const RunnerCardTuningLoad load = LoadRunnerCardTuning(DR_ASSETS_DIR);
  // The message is only evaluated when the assertion fails, which is when an error can be expected
  // to be there.
  ASSERT_TRUE(load) << load.error->Message();
  const RunnerCardTuning& tuning = *load.content;
  EXPECT_GE(tuning.startCourseProgression.size(), 7u);
  EXPECT_EQ(tuning.priceTagColors.size(), 3u);
  EXPECT_GE(tuning.upgradingParticlesColors.size(), 5u);
  EXPECT_EQ(tuning.colorUpgradingParticlesColors.size(), 3u);
  EXPECT_FALSE(tuning.animalCourseCardOutcomeLevel.empty());
  EXPECT_FLOAT_EQ(tuning.cardColorChangeDuration, 2);
}

TEST_F(RunnerCardTuningTest, ABrokenFileNamesTheEntryAndTheProblem) {
  // The first case needs a shipped startCourseProgression of exactly seven entries: removing one
  // must leave six, below the minimum. Lengthening the shipped list means changing this case too.
  struct Case {
    std::function<void(json&)> change;
    std::string message;
  } cases[] = {
      {[](json& d) { d["startCourseProgression"].erase(0); },
       "runner/card.json: startCourseProgression: must hold at least 7 entries"},
      {[](json& d) { d["priceTagColors"][1] = "green"; },
       "runner/card.json: priceTagColors[1]: must be a colour written #rrggbb or #rrggbbaa"},
      {[](json& d) { d["priceTagColours"] = json::array(); },
       "runner/card.json: priceTagColours: is not a known field"},
      {[](json& d) { d["popupColors"].erase("loss"); },
       "runner/card.json: popupColors.loss: is missing"},
      {[](json& d) { d["animalCourseCardOutcomeLevel"][0] = 0; },
       "runner/card.json: animalCourseCardOutcomeLevel[0]: must be between 1 and 1000"},
      {[](json& d) { d["mixCourseCardOutcomeLevel"][0] = 2.5; },
       "runner/card.json: mixCourseCardOutcomeLevel[0]: must be a whole number"},
      {[](json& d) { d["cardColorChangeDuration"] = -1; },
       "runner/card.json: cardColorChangeDuration: must be between 0 and 60"},
      {[](json& d) { d["upgradingParticlesColors"] = json::array({"#ffffff"}); },
       "runner/card.json: upgradingParticlesColors: must hold at least 5 entries"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorAfter(c.change), c.message);
  // Only the beginning of the list of eases is matched, so names further along can be added
  // without touching this test.
  EXPECT_NE(ErrorAfter([](json& d) {
              d["cardColorChangeEase"] = "Wobbly";
            }).find("cardColorChangeEase: must be one of Linear, InSine"),
            std::string::npos);
}

TEST_F(RunnerCardTuningTest, AMissingOrUnreadableFileIsReported) {
  std::filesystem::remove(folder_ / "runner" / "card.json");
  RunnerCardTuningLoad load = LoadRunnerCardTuning(folder_);
  ASSERT_FALSE(load);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test; the reason after the prefix is left open.
  EXPECT_EQ(load.error->Message().rfind("runner/card.json: (file): cannot be read: ", 0), 0u);
  WriteText("{\"startCourseProgression\": [1, 2,");
  load = LoadRunnerCardTuning(folder_);
  ASSERT_FALSE(load);
  EXPECT_EQ(load.error->Message().rfind("runner/card.json: (file): is not valid JSON: line 1", 0),
            0u);
  // A folder, a pipe or a number beyond a double is refused with its reason, never read forever.
  std::filesystem::remove(folder_ / "runner" / "card.json");
  std::filesystem::create_directory(folder_ / "runner" / "card.json");
  load = LoadRunnerCardTuning(folder_);
  ASSERT_FALSE(load);
  EXPECT_NE(load.error->Message().find("cannot be read"), std::string::npos);
  std::filesystem::remove(folder_ / "runner" / "card.json");
  // Opening a pipe for reading normally blocks until somebody opens it for writing, and nobody
  // does here. A loader that simply opened the path would hang the test at the next line.
  ASSERT_EQ(mkfifo((folder_ / "runner" / "card.json").c_str(), 0600), 0);
  load = LoadRunnerCardTuning(folder_);
  ASSERT_FALSE(load);
  EXPECT_NE(load.error->Message().find("cannot be read"), std::string::npos);
  std::filesystem::remove(folder_ / "runner" / "card.json");
  // A double ends near 1.8e308, so 1e400 is well-formed JSON that still cannot be held.
  WriteText("{\"startCourseProgression\": [1e400]}");
  load = LoadRunnerCardTuning(folder_);
  ASSERT_FALSE(load);
  EXPECT_NE(load.error->Message().find("number overflow"), std::string::npos);
}

}  // namespace
}  // namespace deckrunner
