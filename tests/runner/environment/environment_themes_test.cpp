/*
 * Checks the environment themes in the assets folder and the scenery built from them. The theme
 * tests work on data alone: one reads the loaded content, the other breaks a fresh copy of the
 * JSON in one place and expects an error that names that place. The scenery tests run in the world
 * that CoreTest provides, where an EnvironmentController is made from the same loaded content and
 * stepped before its results are read. That content is loaded once and shared as const, while the
 * raw JSON is parsed anew on each call so that a test may change it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/core_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "runner/environment/environment_content.h"
#include "runner/environment/environment_controller.h"
#include "runner/environment/environment_template.h"

namespace deckrunner::testing {
namespace {

using nlohmann::json;

// Reads the file again on every call, so the caller owns its copy and may break it without
// touching the next case.
json AuthoredThemes() {
  std::ifstream in(std::string(DR_ASSETS_DIR) + "/environments/themes.json");
  return json::parse(in);
}

// The lambda runs on the first call only, so a load failure is reported in whichever test asks
// first. The message after EXPECT_TRUE is evaluated only on failure, so load.error is not touched
// after a good load.
const std::shared_ptr<const EnvironmentContent>& Themes() {
  static const std::shared_ptr<const EnvironmentContent> content = [] {
    EnvironmentContentLoad load = LoadEnvironmentContent(DR_ASSETS_DIR);
    EXPECT_TRUE(load) << load.error->Message();
    return load.content;
  }();
  return content;
}

TEST(EnvironmentThemes, AllNineThemesLoadInTheirOrderAndLookDifferent) {
  // Stops here on a failed load, because the next line dereferences the content.
  ASSERT_TRUE(Themes());
  const auto& themes = Themes()->environments;
  ASSERT_EQ(themes.size(), static_cast<std::size_t>(kEnvironmentTypeCount));
  // Equal colours collapse into one set entry, so two themes that share a sky top or a ground
  // colour make the set smaller than the theme list.
  std::set<std::tuple<float, float, float>> grounds, skies;
  for (int i = 0; i < kEnvironmentTypeCount; ++i) {
    const Environments& theme = themes[static_cast<std::size_t>(i)];
    // A theme's position must equal its enum value, because the scenery test below looks themes up
    // by that number.
    EXPECT_EQ(ParseEnvironmentType(theme.environmentName), static_cast<EnvironmentType>(i));
    ASSERT_TRUE(theme.skyboxes);
    const engine::Color top = theme.skyboxes->GetColor("_Top");
    skies.insert({top.r, top.g, top.b});
    grounds.insert({theme.groundColor.r, theme.groundColor.g, theme.groundColor.b});
  }
  EXPECT_EQ(skies.size(), themes.size());
  EXPECT_EQ(grounds.size(), themes.size());
}

TEST(EnvironmentThemes, BrokenThemesNameThePlaceAndTheProblem) {
  struct Case {
    std::function<void(json&)> breakIt;
    std::string entry;
    std::string problem;
  };
  // The reported entry is not always the edited field. Raising the amount of themes[8] to 2 is
  // reported at its spawnableItems, since an amount above zero needs something to spawn, and an
  // erased theme is reported at the list as a whole.
  const Case cases[] = {
      {[](json& j) { j["themes"].erase(7); }, "themes", "has no theme \"Snow\""},
      {[](json& j) { j["themes"][1]["environmentName"] = "Buildings"; },
       "themes[1].environmentName", "repeats"},
      {[](json& j) { j["themes"][2]["environmentName"] = "Jungle"; }, "themes[2].environmentName",
       "is not a theme"},
      {[](json& j) { j["themes"][0]["spawnableItems"][1] = "castle"; },
       "themes[0].spawnableItems[1]", "names no decoration"},
      {[](json& j) { j["themes"][3]["backdrop"] = "lake"; }, "themes[3].backdrop",
       "names no decoration"},
      {[](json& j) { j["themes"][4]["spawnableItemsAmount"] = -1; },
       "themes[4].spawnableItemsAmount", "between 0 and"},
      {[](json& j) { j["themes"][8]["spawnableItemsAmount"] = 2; }, "themes[8].spawnableItems",
       "at least one"},
      {[](json& j) { j["themes"][5]["maxSpawnableItemsPosition"][0] = 1; },
       "themes[5].maxSpawnableItemsPosition", "not be below"},
      {[](json& j) { j["themes"][6]["groundColor"] = "#12345"; }, "themes[6].groundColor",
       "#rrggbb"},
      {[](json& j) { j["themes"][6]["sky"].erase("horizon"); }, "themes[6].sky.horizon",
       "is missing"},
      {[](json& j) { j["fog"]["endDistance"] = 10; }, "fog.endDistance", "beyond"},
  };
  for (const Case& c : cases) {
    // Each case needs its own document: after the first one erases themes[7], every later index
    // would be off and its error would hide the others.
    json document = AuthoredThemes();
    c.breakIt(document);
    EnvironmentContentLoad load = ParseEnvironmentContent(document, "themes.json");
    // Must be an ASSERT, since the lines below dereference load.error.
    ASSERT_FALSE(load) << c.entry;
    EXPECT_EQ(load.error->file, "themes.json");
    EXPECT_EQ(load.error->entry, c.entry);
    EXPECT_NE(load.error->problem.find(c.problem), std::string::npos) << load.error->problem;
  }
}

class EnvironmentSceneryTest : public CoreTest {
 protected:
  // Builds the scenery object without stepping the world, so callers run Step() before they read
  // what the controller has set up.
  EnvironmentController& Place(engine::MaterialPtr ground = nullptr) {
    engine::GameObject& root = EnvironmentTemplate(Themes(), ground, nullptr)(world(), nullptr);
    return *root.GetComponent<EnvironmentController>();
  }
};

TEST_F(EnvironmentSceneryTest, TemplateSharesTheRoadMaterialsAndTurnsTheFogOn) {
  auto road = std::make_shared<engine::Material>("Road");
  EnvironmentController& controller = Place(road);
  Step();
  EXPECT_EQ(EnvironmentController::instance.get(), &controller);
  // Compares pointers, so the controller must hold the very material passed in; a copy that looks
  // the same would fail.
  EXPECT_EQ(controller.groundMaterial, road);
  ASSERT_TRUE(controller.groundFrameMaterial);
  EXPECT_EQ(controller.groundFrameMaterial->color, kResetGroundFrameColor);
  const auto& settings = world().Module<engine::RenderSettings>();
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fogEndDistance, Themes()->fogEndDistance);
}

// Every theme dresses the scene without putting anything on the road, whose surface is at most
// two units wide: nothing drawn by the decoration reaches within 1.5 of its middle line.
TEST_F(EnvironmentSceneryTest, EveryThemeLeavesTheRoadClear) {
  EnvironmentController& controller = Place();
  Step();
  for (int i = 0; i < kEnvironmentTypeCount; ++i) {
    // One controller goes through all the themes in turn, so the child count below also catches
    // scenery left in the holder by the theme before.
    controller.environmentType = static_cast<EnvironmentType>(i);
    controller.SpawnEnvironment();
    Step();
    const Environments& theme = Themes()->environments[static_cast<std::size_t>(i)];
    // Whole-number division drops an odd item: an amount of 7 gives 7 / 2 * 2 = 6 children.
    EXPECT_EQ(controller.environmentHolder->transform().childCount(),
              theme.spawnableItemsAmount / 2 * 2)
        << theme.environmentName;
    for (auto* renderer :
         controller.environmentHolder->GetComponentsInChildren<engine::MeshRenderer>()) {
      auto [lo, hi] = renderer->mesh->Bounds();
      const engine::Transform& t = renderer->transform();
      // Start values far outside the scene, so the first corner replaces both.
      float left = 1e9f, right = -1e9f;
      // The three bits of the corner number choose low or high for x, y and z; corner 5 (binary
      // 101) takes hi.x, lo.y and hi.z. All eight are needed because a rotated object can have its
      // outermost x at any of them.
      for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                 corner & 4 ? hi.z : lo.z};
        const float x = t.TransformPoint(local).x;
        left = std::min(left, x);
        right = std::max(right, x);
      }
      // The whole span must lie on one side: 1.6 to 4 passes, while -3 to 3 fails although both
      // its ends are far from the middle.
      EXPECT_TRUE(left > 1.5f || right < -1.5f)
          << theme.environmentName << ": " << renderer->gameObject().Path() << " spans x " << left
          << " to " << right;
    }
  }
}

}  // namespace
}  // namespace deckrunner::testing
