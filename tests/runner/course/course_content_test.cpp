/*
 * Checks the course content from two sides: the authored files under the assets directory must
 * load and be rich enough to build from, and damaged copies must be refused with a message that
 * names the place and the problem. The first two tests load the real assets with
 * LoadCourseContent. The others copy three JSON files into a temporary folder, change or remove
 * some of them, and call ReadCourseContent on that folder. Both calls give a CourseContentLoad
 * that tests true when it holds content and otherwise carries an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

#include "runner/course/course_content_loader.h"

namespace deckrunner {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kCoursesDir = fs::path(DR_ASSETS_DIR) / "courses";

// A missing file or bad JSON makes the parse throw, which fails the calling test, so the stream
// itself is not checked.
json ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in);
}

TEST(CourseContent, TheAuthoredCoursesMeetWhatTheBuilderNeeds) {
  CourseContentLoad load = LoadCourseContent(DR_ASSETS_DIR);
  // Must be an ASSERT, since content is dereferenced next. The streamed message is evaluated only
  // on failure, when an error is there to read.
  ASSERT_TRUE(load) << load.error->Message();
  const CourseContent& content = *load.content;
  for (const auto* list : {&content.coursesLevels, &content.increasedDurationCoursesLevels}) {
    ASSERT_GE(list->size(), 6u);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const CourseLayoutPlan& layout = (*list)[i];
      // The first layout of each list may be one spawn area shorter than those after it.
      EXPECT_GE(layout.spawnAreas.size(), i == 0 ? 5u : 6u) << layout.name;
      EXPECT_GE(layout.AreaCount(CourseAreaKind::Gate), 2) << layout.name;
      // Only the first layout of the normal list may go without a path; in the longer list the
      // first one needs it too.
      if (i > 0 || list == &content.increasedDurationCoursesLevels) {
        ASSERT_TRUE(layout.path) << layout.name << " can be drawn for a curved course";
        // Path points come three to an anchor, so spawnableNumber / 3 is a number of anchors. With
        // spawnableNumber 0 and six spawn areas the path needs at least 0 + 6 + 1 = 7 anchors, the
        // extra one being the start.
        EXPECT_GE(
            static_cast<int>(layout.path->anchors.size()),
            layout.path->spawnableNumber / 3 + static_cast<int>(layout.spawnAreas.size()) + 1);
      }
    }
  }
  EXPECT_EQ(content.firstCourses.size(), 3u);
  EXPECT_GE(content.firstLinearCourses.size(), 1u);
  EXPECT_GE(content.customLevelsPresets.size(), 4u);
}

// Ten levels in a row must not feel the same: the later layouts differ in length and make-up.
TEST(CourseContent, LaterLayoutsDifferInLengthAndMakeUp) {
  CourseContentLoad load = LoadCourseContent(DR_ASSETS_DIR);
  ASSERT_TRUE(load);
  std::set<std::vector<std::string>> makeUps;
  std::set<std::size_t> lengths;
  for (const auto& layout : load.content->coursesLevels) {
    std::vector<std::string> sections;
    for (const auto& area : layout.spawnAreas) sections.push_back(area.section);
    // Sorted so that two layouts with the same sections in another order count as the same
    // make-up.
    std::sort(sections.begin(), sections.end());
    makeUps.insert(sections);
    lengths.insert(layout.spawnAreas.size());
  }
  // The set drops duplicates, so equal sizes mean that no two layouts share a make-up.
  EXPECT_EQ(makeUps.size(), load.content->coursesLevels.size());
  EXPECT_GE(lengths.size(), 3u);
}

// A copy of the real course files in a temporary folder, changed by one edit per case.
class BrokenCourseContent : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    // The number is drawn again at each SetUp, which keeps test processes that run at the same
    // time from sharing a folder.
    dir_ = fs::temp_directory_path() / ("deckrunner-courses-" + std::to_string(device()));
    fs::create_directories(dir_);
    for (const char* file : {"layouts.json", "first_courses.json", "presets.json"})
      fs::copy_file(kCoursesDir / file, dir_ / file);
  }
  // The error_code overload reports a failed removal without throwing, so cleaning up cannot fail
  // a test.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Edit(const std::string& file, const std::function<void(json&)>& edit) {
    json doc = ReadFile(dir_ / file);
    edit(doc);
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the loader reads it.
    std::ofstream(dir_ / file) << doc.dump(2);
  }
  fs::path dir_;
};

// Each case makes one edit and expects the first error to name the file, the entry and the
// problem. The texts are matched as parts of the message, so a case need not repeat all of its
// wording.
TEST_F(BrokenCourseContent, NamesTheFileTheLayoutAndWhatIsShort) {
  struct Case {
    const char* file;
    std::function<void(json&)> edit;
    std::string entry;    // part of the place named
    std::string problem;  // part of the problem named
  };
  const std::vector<Case> cases = {
      {"layouts.json",
       [](json& d) {
         // Each section gives one spawn area, so dropping those from index 4 on leaves four.
         auto& s = d["coursesLevels"][2]["sections"];
         s.erase(s.begin() + 4, s.end());
       },
       "coursesLevels[2]",
       "has 4 spawn areas; a layout usable from course level 5 needs at least 6"},
      {"layouts.json",
       [](json& d) {
         auto& s = d["coursesLevels"][0]["sections"];
         s.erase(s.begin() + 4, s.end());
       },
       "coursesLevels[0]", "has 4 spawn areas; the first layout needs at least 5"},
      {"layouts.json",
       [](json& d) {
         auto& list = d["increasedDurationCoursesLevels"];
         list.erase(list.begin() + 5, list.end());
       },
       "increasedDurationCoursesLevels", "holds 5 layouts; the builder needs at least 6"},
      {"layouts.json",
       [](json& d) {
         // Five obstacle-only sections and one sweeping gate make six spawn areas, so the layout
         // passes the length rule and is refused for its single gate area.
         d["sections"]["lonely"] = {{"areas", {{{"area", "obstacle"}, {"x", 0}, {"z", 2}}}}};
         d["coursesLevels"][1]["sections"] = {"lonely", "lonely", "lonely",
                                              "lonely", "lonely", "sweeping gate"};
       },
       "coursesLevels[1]", "has 1 gate areas; a layout needs at least 2"},
      {"layouts.json", [](json& d) { d["coursesLevels"][3].erase("path"); }, "coursesLevels[3]",
       "has no path"},
      {"layouts.json",
       [](json& d) {
         auto& anchors = d["coursesLevels"][3]["path"]["anchors"];
         anchors.erase(anchors.begin() + 3, anchors.end());
       },
       "coursesLevels[3]", "holds 3 anchors"},
      {"layouts.json",
       [](json& d) {
         // Seven anchors are enough for six spawn areas, so the shape is what gets refused: the
         // path runs straight to the second anchor, then turns at once to 3 across for 8.5 along,
         // about 19 degrees.
         d["coursesLevels"][1]["path"]["anchors"] =
             json::parse("[[0,0],[0,9],[3,17.5],[6,26],[9,34.5],[12,43],[15,51.5]]");
       },
       "coursesLevels[1]", "bends too sharply for its spawn areas"},
      {"layouts.json", [](json& d) { d["coursesLevels"][1]["sections"][0] = "no such section"; },
       "coursesLevels[1]", "names no section"},
      {"layouts.json", [](json& d) { d["sections"]["gate pair"]["areas"][0]["z"] = 4; },
       "sections.gate pair.areas[0].z", "clear of the middle"},
      {"layouts.json", [](json& d) { d["sections"]["gate pair"]["areas"][0]["x"] = 2; },
       "sections.gate pair.areas[0].x", "must be from"},
      {"first_courses.json", [](json& d) { d["firstCourses"].erase(d["firstCourses"].begin()); },
       "firstCourses", "need exactly 3"},
      {"first_courses.json",
       [](json& d) { d["firstCourses"][0]["spawnAreas"][0]["items"][0].erase("value"); },
       "items[0].value", "is missing"},
      {"presets.json",
       [](json& d) { d["customPresets"][0]["spawnAreas"][0]["items"][0]["value"] = 5; },
       "customPresets[0]", "is drawn from the course value"},
  };
  for (const Case& c : cases) {
    // Renews the folder by hand so that each case starts from unedited files; otherwise an earlier
    // edit would still be there and could be reported first. The framework's own SetUp and
    // TearDown still cover the first folder and the last.
    TearDown();
    SetUp();
    Edit(c.file, c.edit);
    CourseContentLoad load = ReadCourseContent(dir_);
    ASSERT_FALSE(load) << c.problem;
    ASSERT_TRUE(load.error);
    EXPECT_NE(load.error->file.find(c.file), std::string::npos) << load.error->Message();
    EXPECT_NE(load.error->Message().find(c.entry), std::string::npos) << load.error->Message();
    EXPECT_NE(load.error->Message().find(c.problem), std::string::npos) << load.error->Message();
  }
}

TEST_F(BrokenCourseContent, AFileThatIsNotJsonOrMissingIsRefused) {
  std::ofstream(dir_ / "presets.json") << "{\"customPresets\": [";
  CourseContentLoad load = ReadCourseContent(dir_);
  ASSERT_FALSE(load);
  EXPECT_NE(load.error->Message().find("presets.json: line 1"), std::string::npos)
      << load.error->Message();
  // presets.json is still cut off at this point, so the message expected below also shows that a
  // missing first_courses.json is reported ahead of it.
  fs::remove(dir_ / "first_courses.json");
  load = ReadCourseContent(dir_);
  ASSERT_FALSE(load);
  EXPECT_NE(load.error->Message().find("first_courses.json: (file): cannot be read"),
            std::string::npos)
      << load.error->Message();
}

}  // namespace
}  // namespace deckrunner
