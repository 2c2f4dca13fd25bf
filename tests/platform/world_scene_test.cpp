/*
 * Drives small worlds through whole frames and checks what has changed on each side of a Step.
 * Scenes are registered as builder functions, a load or a destruction is only asked for, and a
 * later Step carries it out. The scene tests share BuildLevel and a component kept in a static
 * reference, which spans the worlds of separate tests, so some tests reset it at their end. The
 * rest check transforms, events and random draws directly, without needing a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/event.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;

// The first instance to wake claims the static reference and survives scene loads; a later copy
// removes its own object.
class Manager : public Component {
 public:
  static inline Ref<Manager> instance;
  void Awake() override {
    // An empty reference fails the first half of the test, so once the holder has been destroyed
    // the next instance can claim the place.
    if (instance && instance.get() != this) {
      world().Destroy(gameObject());
      // Leaving here keeps the copy from replacing the holder or being marked to survive.
      return;
    }
    instance = Ref<Manager>(*this);
    world().DontDestroyOnLoad(gameObject());
  }
};

void BuildLevel(World& w) {
  w.CreateObject("Level");
  w.CreateObject("Manager").AddComponent<Manager>();
}

// BuildLevel runs on both loads, so the second one creates a second Manager. It finds the first
// still alive and destroys its own object, which leaves a count of 1 after the same Step.
TEST(Scenes, SurvivorsKeepTheFirstCopy) {
  World world;
  world.RegisterScene("Level", BuildLevel);
  world.LoadScene("Level");
  EXPECT_EQ(world.Find("Level"), nullptr);  // loads at the end of the frame
  world.Step(0.016f);
  ASSERT_NE(world.Find("Level"), nullptr);
  Manager* first = Manager::instance.get();
  // A Ref, not a pointer, because it can still be asked about the object after the reload has
  // destroyed it.
  Ref<GameObject> level(*world.Find("Level"));

  world.LoadScene("Level");
  world.Step(0.016f);
  EXPECT_FALSE(level);  // the old scene's objects are gone
  EXPECT_EQ(Manager::instance.get(), first);
  EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(world.activeSceneName(), "Level");
}

TEST(Scenes, UnknownSceneIsIgnored) {
  World world;
  world.RegisterScene("Level", BuildLevel);
  world.LoadScene("Nope");
  world.Step(0.016f);
  EXPECT_EQ(world.activeSceneName(), "");
  auto op = world.LoadSceneAsync("Nope");
  // An operation that is done from the start keeps a caller that waits on isDone from waiting
  // forever.
  EXPECT_TRUE(op->isDone);
}

TEST(Scenes, BackgroundLoadHoldsActivation) {
  World world;
  world.backgroundLoadFrames = 4;
  world.RegisterScene("Level", BuildLevel);
  auto op = world.LoadSceneAsync("Level");
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 10; ++i) {
    world.Step(0.016f);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  // Ten frames are more than the four the load needs, so progress rests at 0.9 until activation is
  // allowed.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world.Find("Level"), nullptr);
  op->allowSceneActivation = true;
  world.Step(0.016f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(world.Find("Level"), nullptr);
  EXPECT_EQ(world.time().timeSinceLevelLoad, 0);
}

// Each load takes two frames and they do not overlap: frames 1 and 2 finish Level, frames 3 and 4
// finish Other.
TEST(Scenes, BackgroundLoadsAskedForTogetherFinishInTurn) {
  World world;
  world.backgroundLoadFrames = 2;
  world.RegisterScene("Level", BuildLevel);
  world.RegisterScene("Other", [](World& w) { w.CreateObject("Other"); });
  auto first = world.LoadSceneAsync("Level");
  auto second = world.LoadSceneAsync("Other");
  for (int i = 0; i < 2; ++i) world.Step(0.016f);
  EXPECT_TRUE(first->isDone);
  EXPECT_FALSE(second->isDone);
  EXPECT_EQ(world.activeSceneName(), "Level");
  for (int i = 0; i < 2; ++i) world.Step(0.016f);
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(world.activeSceneName(), "Other");
  Manager::instance.reset();
}

TEST(References, ComponentAndChildrenReadEmptyAfterDestruction) {
  World world;
  GameObject& parent = world.CreateObject("p");
  GameObject& child = world.CreateObject("c", &parent.transform());
  Ref<Manager> comp(child.AddComponent<Manager>());
  Ref<GameObject> childRef(child);
  world.Destroy(parent);
  world.Step(0.016f);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(comp);
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST(References, DestroyComponentOnly) {
  World world;
  GameObject& o = world.CreateObject("o");
  Ref<Manager> comp(o.AddComponent<Manager>());
  world.Destroy(*comp);
  // Destroy only marks the component; it stays usable until the Step.
  EXPECT_TRUE(comp);
  world.Step(0.016f);
  EXPECT_FALSE(comp);
  EXPECT_EQ(o.GetComponent<Manager>(), nullptr);
}

TEST(References, DelayedDestroy) {
  World world;
  Ref<GameObject> o(world.CreateObject("o"));
  world.Destroy(*o, 0.1f);
  // Five steps of 0.02 s add up to about the 0.1 s delay and the object is still there; the sixth
  // removes it.
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  EXPECT_TRUE(o);
  world.Step(0.02f);
  EXPECT_FALSE(o);
}

TEST(Hierarchy, InactiveParentHidesChildrenAndDefersAwake) {
  World world;
  GameObject& parent = world.CreateObject("p");
  parent.SetActive(false);
  GameObject& child = world.CreateObject("c", &parent.transform());
  auto& m = child.AddComponent<Manager>();
  EXPECT_FALSE(m.isActiveAndEnabled());
  EXPECT_FALSE(child.activeInHierarchy());
  // Find passes over inactive objects, while FindByPath reaches them.
  EXPECT_EQ(world.Find("c"), nullptr);
  EXPECT_NE(world.FindByPath("p/c"), nullptr);
  parent.SetActive(true);
  EXPECT_TRUE(m.isActiveAndEnabled());
  Manager::instance.reset();
}

TEST(Transforms, WorldAndLocalFollowParents) {
  World world;
  GameObject& parent = world.CreateObject("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
  GameObject& child = world.CreateObject("c", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  engine::Vec3 p = child.transform().position();
  // The parent's quarter turn about y carries the child's local +z onto world +x, so 10 + 1 gives
  // 11.
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // Passing true keeps the world pose, so the parent's position and turn move into the child's own
  // values.
  child.transform().SetParent(nullptr, true);
  EXPECT_NEAR(child.transform().position().x, 11, 1e-4);
  EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
}

TEST(Events, ListenersAddedOrRemovedDuringRaiseWaitForTheNextOne) {
  engine::Event<int> ev;
  std::vector<int> seen;
  engine::Event<int>::Id second = 0;
  auto first = ev.Add([&](int v) {
    seen.push_back(v);
    second = ev.Add([&](int x) { seen.push_back(x * 10); });
  });
  ev.Invoke(1);
  // The listener added during this call does not run in it. The next call reaches that one alone,
  // as the first is removed by then, and 2 * 10 gives 20.
  EXPECT_EQ(seen, (std::vector<int>{1}));
  ev.Remove(first);
  ev.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 20}));
  ev.Remove(second);
  EXPECT_EQ(ev.Count(), 0u);
}

// Integer ranges leave out the upper bound, so 0 to 4 draws 0, 1, 2 or 3, while float ranges may
// reach it. An empty or reversed integer range gives its first argument.
TEST(RandomDraws, BoundsAndSeed) {
  engine::Random::Seed(42);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    sawMin |= v == 0;
    sawMaxMinusOne |= v == 3;
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(5, 3), 5);
  EXPECT_EQ(engine::Random::Range(2.0f, 2.0f), 2.0f);
  engine::Random::Seed(7);
  int a = engine::Random::Range(0, 1000000);
  engine::Random::Seed(7);
  EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

}  // namespace
