#include <gtest/gtest.h>

#include <algorithm>

#include "core/core_fixture.h"
#include "platform/core/random.h"
#include "runner/environment/environment_controller.h"

namespace deckrunner::testing {
namespace {

using engine::Vec3;

// An item with one part, so that a reused decoration shows whether its inside was kept.
ObjectTemplate Item(std::string name) {
  return [name](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::GameObject& object = world.CreateObject(name, parent);
    world.CreateObject(name + " Part", &object.transform()).transform().SetLocalPosition({0, 1, 0});
    return object;
  };
}

class DecorationPoolTest : public CoreTest {
 protected:
  // Forest and Snow, three items a side each, and a backdrop for the Forest.
  EnvironmentController& Controller() {
    engine::World::SpawnScope scope(world());
    engine::GameObject& root = world().CreateObject("Environment");
    auto& controller = root.AddComponent<EnvironmentController>();
    controller.environments.resize(kEnvironmentTypeCount);
    for (EnvironmentType type : {EnvironmentType::Forest, EnvironmentType::Snow}) {
      Environments& theme = controller.environments[static_cast<std::size_t>(type)];
      const std::string name = type == EnvironmentType::Forest ? "Oak" : "Fir";
      theme.spawnableItems = {Item(name + " A"), Item(name + " B")};
      theme.spawnableItemsAmount = 6;
      theme.minSpawnableItemsPosition = {4, 0, 10};
      theme.maxSpawnableItemsPosition = {6, 1, 12};
    }
    controller.environments[static_cast<std::size_t>(EnvironmentType::Forest)].backdrop =
        Item("Forest Ground");
    controller.environmentHolder = world().CreateObject("Environment Holder", &root.transform());
    controller.backdropHolder = world().CreateObject("Environment Backdrop", &root.transform());
    return controller;
  }

  void Show(EnvironmentController& controller, EnvironmentType type, int seed) {
    controller.environmentType = type;
    engine::Random::Seed(seed);
    controller.SpawnEnvironment();
    Step();
  }

  static std::vector<engine::GameObject*> Shown(const engine::Ref<engine::GameObject>& holder) {
    std::vector<engine::GameObject*> live;
    for (engine::GameObject* child : holder->transform().children())
      if (!child->isDestroyed()) live.push_back(child);
    return live;
  }

  struct Placed {
    std::string name;
    Vec3 position;
    bool active;
    bool operator==(const Placed&) const = default;
  };
  static std::vector<Placed> Look(const engine::Ref<engine::GameObject>& holder) {
    std::vector<Placed> out;
    for (engine::GameObject* item : Shown(holder)) {
      out.push_back({item->name, item->transform().position(), item->activeInHierarchy()});
      for (engine::GameObject* part : item->transform().children())
        out.push_back({part->name, part->transform().localPosition(), part->activeInHierarchy()});
    }
    return out;
  }
};

// Whatever happened to a decoration while it was on show, the theme shown again looks as a fresh
// one made with the same seed, and stands in the objects made the first time.
TEST_F(DecorationPoolTest, AThemeShownAgainReusesItsDecorationsAsIfNew) {
  struct Case {
    const char* what;
    void (*meddle)(engine::GameObject&);
  };
  const Case cases[] = {
      {"left alone", [](engine::GameObject&) {}},
      {"moved",
       [](engine::GameObject& o) {
         o.transform().SetPosition({90, 90, 90});
       }},
      {"switched off", [](engine::GameObject& o) { o.SetActive(false); }},
  };
  for (const Case& c : cases) {
    EnvironmentController& fresh = Controller();
    Show(fresh, EnvironmentType::Forest, 3);
    const std::vector<Placed> expected = Look(fresh.environmentHolder);
    const std::vector<Placed> expectedBackdrop = Look(fresh.backdropHolder);
    Fresh();

    EnvironmentController& controller = Controller();
    // Shown twice: the first change into a theme builds, later ones find the spares.
    Show(controller, EnvironmentType::Forest, 1);
    Show(controller, EnvironmentType::Snow, 1);
    Show(controller, EnvironmentType::Forest, 2);
    const std::vector<engine::GameObject*> first = Shown(controller.environmentHolder);
    for (engine::GameObject* item : first) c.meddle(*item);
    Show(controller, EnvironmentType::Snow, 2);
    EXPECT_EQ(Shown(controller.backdropHolder).size(), 0u) << c.what;
    Show(controller, EnvironmentType::Forest, 3);

    EXPECT_EQ(Look(controller.environmentHolder), expected) << c.what;
    EXPECT_EQ(Look(controller.backdropHolder), expectedBackdrop) << c.what;
    // Each one shown is one of the spares (a theme needs at most the six of a spawn).
    int reused = 0;
    for (engine::GameObject* item : Shown(controller.environmentHolder))
      reused += std::count(first.begin(), first.end(), item) > 0 ? 1 : 0;
    EXPECT_GT(reused, 0) << c.what;
    EXPECT_EQ(controller.environmentHolder->transform().childCount(), 6) << c.what;
    Fresh();
  }
}

TEST_F(DecorationPoolTest, OthersUnderTheHolderGoAndSparesDestroyedMeanwhileAreNotHandedOut) {
  EnvironmentController& controller = Controller();
  Show(controller, EnvironmentType::Forest, 1);
  Show(controller, EnvironmentType::Snow, 1);
  // Something else put under the holder is not the pool's: it goes with the theme it stood in.
  engine::GameObject& stranger =
      world().CreateObject("Stranger", &controller.environmentHolder->transform());
  const engine::Ref<engine::GameObject> strangerRef(stranger);
  Show(controller, EnvironmentType::Forest, 2);
  EXPECT_FALSE(strangerRef);
  // Every spare of the Snow theme is destroyed while it waits: the next Snow is made anew.
  int destroyed = 0;
  for (engine::GameObject* child : controller.transform().children())
    for (engine::GameObject* spare : child->transform().children())
      if (spare->name.rfind("Fir", 0) == 0 && !spare->activeInHierarchy()) {
        world().Destroy(*spare);
        ++destroyed;
      }
  EXPECT_EQ(destroyed, 6);
  Step();
  Show(controller, EnvironmentType::Snow, 2);
  const std::vector<engine::GameObject*> shown = Shown(controller.environmentHolder);
  ASSERT_EQ(shown.size(), 6u);
  for (engine::GameObject* item : shown) {
    EXPECT_TRUE(item->activeInHierarchy());
    EXPECT_EQ(item->name.rfind("Fir", 0), 0u) << item->name;
  }
}

// Decoration built ahead looks, once shown, as decoration built when the theme shows; what is shown
// is taken from what was built ahead (no new objects for the theme), a theme built ahead twice
// gets no more, and a theme built ahead over frames is ready a frame later for each theme.
TEST_F(DecorationPoolTest, DecorationBuiltAheadIsWhatTheThemeShows) {
  EnvironmentController& fresh = Controller();
  Show(fresh, EnvironmentType::Snow, 4);
  const std::vector<Placed> expected = Look(fresh.environmentHolder);
  Fresh();

  EnvironmentController& controller = Controller();
  controller.PrepareThemes({EnvironmentType::Forest, EnvironmentType::Snow});
  controller.PrepareThemes({EnvironmentType::Snow});
  auto spares = [&controller] {
    std::vector<engine::GameObject*> waiting;
    for (engine::GameObject* child : controller.transform().children())
      if (child->name == "Decoration Spares")
        for (engine::GameObject* spare : child->transform().children())
          if (!spare->isDestroyed()) waiting.push_back(spare);
    return waiting;
  };
  const std::vector<engine::GameObject*> built = spares();
  // The Forest's backdrop and, for each theme, each of its two items as often as a scatter of
  // six could draw it but for a rare draw.
  EXPECT_EQ(built.size(), 1u + 2 * 2 * 6) << "two themes of two items, six places each";
  Show(controller, EnvironmentType::Snow, 4);
  EXPECT_EQ(Look(controller.environmentHolder), expected);
  for (engine::GameObject* item : Shown(controller.environmentHolder))
    EXPECT_EQ(std::count(built.begin(), built.end(), item), 1) << item->name;

  EnvironmentController& later = Controller();
  later.PrepareThemesOverFrames({EnvironmentType::Forest, EnvironmentType::Snow});
  auto sparesOf = [&later] {
    std::size_t waiting = 0;
    for (engine::GameObject* child : later.transform().children())
      if (child->name == "Decoration Spares") waiting = child->transform().childCount();
    return waiting;
  };
  EXPECT_EQ(sparesOf(), 0u);
  Step();
  EXPECT_EQ(sparesOf(), 1u + 2 * 6);
  Step();
  EXPECT_EQ(sparesOf(), 1u + 2 * 2 * 6);
}

}  // namespace
}  // namespace deckrunner::testing
