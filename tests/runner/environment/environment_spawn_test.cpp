/*
 * Spawns the scenery of a small hand-built theme and checks where items stand, that a seed repeats
 * them, what a second spawn replaces, the sky, fog and road colours, and the state dump.
 * Controller builds an EnvironmentController in which just the Forest theme has content; the tests
 * call SpawnEnvironment themselves and read the result through Items. Tests that depend on the
 * random draw seed it right before the spawn. A Step is needed before destroyed objects are gone
 * from the holder.
 */
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "platform/core/random.h"
#include "platform/render/render_settings.h"
#include "platform/script/state_dump.h"
#include "runner/environment/environment_controller.h"

namespace deckrunner::testing {
namespace {

using engine::Color;
using engine::Vec3;

// An item that remembers which template made it and stands at (1, 2, 3) until placed.
ObjectTemplate Item(std::string name) {
  // The starting place lies outside the Forest's ranges (x 1 is below 4, y 2 is above 1), so an
  // item that was never placed fails the range checks. The name is captured by value because the
  // template outlives this call.
  return [name](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::GameObject& object = world.CreateObject(name, parent);
    object.transform().SetLocalPosition({1, 2, 3});
    return object;
  };
}

class EnvironmentSpawnTest : public CoreTest {
 protected:
  static constexpr Color kSkyTop{0.1f, 0.2f, 0.3f, 1};
  static constexpr Color kFog{0.4f, 0.5f, 0.6f, 1};
  static constexpr Color kGround{0.7f, 0.1f, 0.1f, 1};
  static constexpr Color kFrame{0.1f, 0.7f, 0.1f, 1};

  // Nine plain themes; the Forest one has two items, at x 4 to 6, y 0 to 1 and spaced 10 to 12.
  EnvironmentController& Controller(int amount) {
    engine::World::SpawnScope scope(world());
    engine::GameObject& root = world().CreateObject("Environment");
    auto& controller = root.AddComponent<EnvironmentController>();
    controller.environments.resize(kEnvironmentTypeCount);
    // The enum value is the index into the list, which is why the list is first resized to hold
    // every type.
    Environments& forest = controller.environments[static_cast<int>(EnvironmentType::Forest)];
    forest.environmentName = "Forest";
    forest.spawnableItems = {Item("Oak"), Item("Pine")};
    forest.spawnableItemsAmount = amount;
    forest.minSpawnableItemsPosition = {4, 0, 10};
    forest.maxSpawnableItemsPosition = {6, 1, 12};
    forest.skyboxes = std::make_shared<engine::Material>("Forest Sky", "Skybox");
    forest.skyboxes->SetColor("_Top", kSkyTop);
    forest.fogColors = kFog;
    forest.groundColor = kGround;
    forest.groundFrameColor = kFrame;
    controller.environmentType = EnvironmentType::Forest;
    controller.environmentHolder = world().CreateObject("Environment Holder", &root.transform());
    controller.groundMaterial = std::make_shared<engine::Material>("Ground");
    controller.groundFrameMaterial = std::make_shared<engine::Material>("Ground Frame");
    return controller;
  }

  // Leaves out children that are destroyed but still listed under the holder, so the count is
  // right even between a spawn and the next Step.
  std::vector<engine::GameObject*> Items(const EnvironmentController& controller) {
    std::vector<engine::GameObject*> live;
    for (engine::GameObject* child : controller.environmentHolder->transform().children())
      if (!child->isDestroyed()) live.push_back(child);
    return live;
  }
};

TEST_F(EnvironmentSpawnTest, HalfTheItemsStandOnEachSideSpreadAlongTheRoad) {
  struct Case {
    int amount;
    int perSide;
  };
  // The amount is halved and the remainder dropped: 5 gives two a side and four in all, 9 gives
  // four a side and eight in all.
  for (Case c : {Case{2, 1}, Case{5, 2}, Case{6, 3}, Case{9, 4}}) {
    EnvironmentController& controller = Controller(c.amount);
    engine::Random::Seed(11);
    controller.SpawnEnvironment();
    std::vector<engine::GameObject*> items = Items(controller);
    ASSERT_EQ(static_cast<int>(items.size()), 2 * c.perSide) << c.amount;
    // The right side first, then the left; the j-th item of a side lies j spacings along.
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const int j = i % c.perSide;
      const Vec3 at = items[static_cast<std::size_t>(i)]->transform().position();
      // Mirrors the left side, so that an item at x -5 is checked as 5 against the same bounds.
      const float x = i < c.perSide ? at.x : -at.x;
      EXPECT_GE(x, 4) << c.amount << " item " << i;
      EXPECT_LE(x, 6) << c.amount << " item " << i;
      EXPECT_GE(at.y, 0);
      EXPECT_LE(at.y, 1);
      // The spacing of 10 to 12 is multiplied by the place in the row: j = 2 lies between z 20 and
      // 24, and j = 0 exactly at 0.
      EXPECT_GE(at.z, 10.0f * static_cast<float>(j) - 1e-4f);
      EXPECT_LE(at.z, 12.0f * static_cast<float>(j) + 1e-4f);
      if (j == 0) {
        EXPECT_EQ(at.z, 0);
      }
    }
    Fresh();
  }
}

TEST_F(EnvironmentSpawnTest, SameSeedSameScenery) {
  // Returns names and positions rather than pointers, since the objects of the first run do not
  // outlast the Fresh between the runs. The names show that the choice between Oak and Pine
  // repeats as well.
  auto positions = [this] {
    EnvironmentController& controller = Controller(8);
    engine::Random::Seed(5);
    controller.SpawnEnvironment();
    std::vector<std::pair<std::string, Vec3>> out;
    for (engine::GameObject* item : Items(controller))
      out.emplace_back(item->name, item->transform().position());
    return out;
  };
  const auto first = positions();
  Fresh();
  EXPECT_EQ(positions(), first);
}

// Half of 1 is 0 a side, so there is no scatter; one item is made from the first template and
// keeps the place the template gave it.
TEST_F(EnvironmentSpawnTest, ASingleItemIsTheFirstTemplateWhereItStands) {
  EnvironmentController& controller = Controller(1);
  controller.SpawnEnvironment();
  std::vector<engine::GameObject*> items = Items(controller);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->name, "Oak");
  EXPECT_EQ(items[0]->transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(EnvironmentSpawnTest, WithoutItemsTheSkyFogAndRoadStillChange) {
  EnvironmentController& controller = Controller(0);
  // An amount of 0 must skip just the items: the sky, fog and road colours are still applied.
  controller.SpawnEnvironment();
  EXPECT_TRUE(Items(controller).empty());
  const auto& settings = world().Module<engine::RenderSettings>();
  EXPECT_EQ(settings.ResolvedSky().top, kSkyTop);
  EXPECT_EQ(settings.fogColor, kFog);
  EXPECT_EQ(controller.groundMaterial->color, kGround);
  EXPECT_EQ(controller.groundFrameMaterial->color, kFrame);
}

TEST_F(EnvironmentSpawnTest, SpawningAgainReplacesTheOldScenery) {
  EnvironmentController& controller = Controller(4);
  controller.SpawnEnvironment();
  Step();
  std::vector<engine::GameObject*> before = Items(controller);
  controller.SpawnEnvironment();
  // The live count is right at once, because Items skips the old four; the raw childCount below is
  // read only after a Step.
  EXPECT_EQ(Items(controller).size(), 4u);
  Step();
  EXPECT_EQ(controller.environmentHolder->transform().childCount(), 4);
  // The old pointers are compared and not followed, as their objects are gone by now.
  for (engine::GameObject* item : Items(controller))
    EXPECT_EQ(std::find(before.begin(), before.end(), item), before.end());
}

TEST_F(EnvironmentSpawnTest, SwitchingOffPutsThePlainRoadColoursBack) {
  EnvironmentController& controller = Controller(2);
  Step();
  controller.SpawnEnvironment();
  // The spawn has just put the theme's colours on both materials, so the plain ones checked below
  // are set by the switch-off.
  controller.SetEnabled(false);
  EXPECT_EQ(controller.groundMaterial->color, (Color{0.8773585f, 0.8773585f, 0.8773585f, 1}));
  EXPECT_EQ(controller.groundFrameMaterial->color, (Color{1, 0.6831275f, 0.5843621f, 1}));
}

TEST_F(EnvironmentSpawnTest, AThemeMissingFromTheListLeavesTheSceneryAsItIs) {
  EnvironmentController& controller = Controller(2);
  controller.SpawnEnvironment();
  // With three themes left, Snow's index 7 is out of range. The spawn then logs this and leaves
  // the two Forest items standing instead of clearing them first.
  controller.environments.resize(3);
  controller.environmentType = EnvironmentType::Snow;
  controller.SpawnEnvironment();
  EXPECT_EQ(Items(controller).size(), 2u);
  EXPECT_NE(log().find("no theme 7"), std::string::npos);
}

TEST_F(EnvironmentSpawnTest, DumpShowsTheThemeOnShowWhileTheSceneryLives) {
  EnvironmentController& controller = Controller(5);
  std::optional<nlohmann::json> before = engine::StateDump::Capture("EnvironmentController");
  ASSERT_TRUE(before);
  EXPECT_TRUE((*before)["shown"].is_null());
  controller.SpawnEnvironment();
  nlohmann::json part = *engine::StateDump::Capture("EnvironmentController");
  EXPECT_EQ(part["environmentType"], "Forest");
  EXPECT_EQ(part["shown"], "Forest");
  // An amount of 5 puts two items on each side, so 4 are on show.
  EXPECT_EQ(part["decoration"], 4);
  // Each channel is scaled to 255 and rounded: 0.7 gives 178.5, written as b3 (179), 0.1 gives
  // 25.5, written as 1a (26), and the alpha of 1 gives ff.
  EXPECT_EQ(part["groundColor"], "#b31a1aff");
  world().Destroy(controller.gameObject());
  Step();
  // Once the controller is destroyed and a Step has run, Capture finds no part of this name and
  // returns an empty optional.
  EXPECT_FALSE(engine::StateDump::Capture("EnvironmentController"));
}

}  // namespace
}  // namespace deckrunner::testing
