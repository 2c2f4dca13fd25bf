/*
 * These tests load the runway's settings from JSON, first as authored and then with one value
 * broken at a time. Each broken document is written to a temporary directory with the layout the
 * loader expects, and the error must name both the entry and the file.
 */
#include "end_of_level/runway/runway_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace deckrunner::testing {
namespace {

using nlohmann::json;

TEST(RunwayContentTest, TheAuthoredRunwayLoads) {
  const RunwayLoad load = LoadRunwayContent(DR_ASSETS_DIR);
  ASSERT_TRUE(load) << load.error->Message();
  EXPECT_EQ(load.content->spawnAmount, 100);
  EXPECT_FLOAT_EQ(load.content->spawnDistance, 3);
  EXPECT_FLOAT_EQ(load.content->chestScaleStep, 0.4f);
  EXPECT_FLOAT_EQ(load.content->roatatingSpeed, 50);
}

TEST(RunwayContentTest, ABrokenValueNamesItsPlace) {
  std::ifstream in(std::filesystem::path(DR_ASSETS_DIR) / "end_of_level" / "runway.json");
  const json authored = json::parse(in);
  // A random number in the directory name keeps test runs on the same machine from writing over
  // each other.
  std::random_device device;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("deckrunner-runway-" + std::to_string(device()));
  std::filesystem::create_directories(dir / "end_of_level");
  struct Case {
    std::function<void(json&)> breakIt;
    std::string entry;
  };
  // The cases cover a zero, a huge and a negative number, a text that is no colour, a missing key
  // and a text in place of a number.
  const Case cases[] = {
      {[](json& j) { j["platforms"]["spawnAmount"] = 0; }, "platforms.spawnAmount"},
      {[](json& j) { j["platforms"]["spawnAmount"] = 1e9; }, "platforms.spawnAmount"},
      {[](json& j) { j["platforms"]["spawnDistance"] = -3; }, "platforms.spawnDistance"},
      {[](json& j) { j["platforms"]["color"] = "orange"; }, "platforms.color"},
      {[](json& j) { j["walls"].erase("glassBreakingForce"); }, "walls.glassBreakingForce"},
      {[](json& j) { j["chests"]["triggerTimer"] = "soon"; }, "chests.triggerTimer"},
      {[](json& j) { j["wheel"]["speed"] = 3; }, "wheel.speed"},
  };
  for (const Case& c : cases) {
    // Each case starts from the authored document, so it holds one fault and the reported entry is
    // unambiguous.
    json document = authored;
    c.breakIt(document);
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the loader opens it.
    std::ofstream(dir / "end_of_level" / "runway.json") << document.dump();
    const RunwayLoad load = LoadRunwayContent(dir);
    ASSERT_FALSE(load) << c.entry;
    EXPECT_EQ(load.error->entry, c.entry);
    EXPECT_NE(load.error->file.find("runway.json"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace deckrunner::testing
