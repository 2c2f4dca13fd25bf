// The frame passes call only the components that have something to do in them, in the order of
// their objects and of their components on each object, whatever happens during the pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;
using Log = std::vector<std::string>;

class Updater : public Component {
 public:
  Updater(std::string tag, Log& log) : tag_(std::move(tag)), log_(log) {}
  void Update() override { log_.push_back(tag_); }

 private:
  std::string tag_;
  Log& log_;
};

class LateOnly : public Component {
 public:
  explicit LateOnly(Log& log) : log_(log) {}
  void LateUpdate() override { log_.push_back("late"); }

 private:
  Log& log_;
};

class Idle : public Component {};

TEST(WorldPasses, OnlyComponentsWithTheCallbackStayInAPass) {
  World world;
  Log log;
  for (int i = 0; i < 3; ++i) world.CreateObject("idle").AddComponent<Idle>();
  world.CreateObject("updater").AddComponent<Updater>("u", log);
  world.CreateObject("late").AddComponent<LateOnly>(log);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(world.passSize(World::Pass::Update), 1u);
  EXPECT_EQ(world.passSize(World::Pass::LateUpdate), 1u);
  EXPECT_EQ(world.passSize(World::Pass::FixedUpdate), 0u);
  EXPECT_EQ(log, (Log{"u", "late", "u", "late"}));
}

TEST(WorldPasses, CallOrderIsObjectsThenTheirComponentsWhenAddedLater) {
  World world;
  Log log;
  GameObject& first = world.CreateObject("first");
  GameObject& second = world.CreateObject("second");
  first.AddComponent<Updater>("first/a", log);
  second.AddComponent<Updater>("second/a", log);
  world.Step(0.02f);
  // A component added later to the first object still comes before the second object's.
  first.AddComponent<Updater>("first/b", log);
  log.clear();
  world.Step(0.02f);  // first/b starts in this frame, before the Updates
  EXPECT_EQ(log, (Log{"first/a", "first/b", "second/a"}));
}

// Removes objects at once from inside its Update: its own, another one, or adds a new updater.
class Wrecker : public Component {
 public:
  enum class Does { DestroySelf, DestroyNext, SpawnOne, Disable };
  Wrecker(Does does, Log& log, GameObject* other) : does_(does), log_(log), other_(other) {}
  void Update() override {
    log_.push_back(name());
    switch (does_) {
      case Does::DestroySelf:
        world().DestroyImmediate(gameObject());
        break;
      case Does::DestroyNext:
        if (other_) world().DestroyImmediate(*other_);
        other_ = nullptr;
        break;
      case Does::SpawnOne:
        world().CreateObject("spawned").AddComponent<Updater>("spawned", log_);
        does_ = Does::Disable;
        break;
      case Does::Disable:
        break;
    }
  }

 private:
  Does does_;
  Log& log_;
  GameObject* other_;
};

TEST(WorldPasses, ObjectsRemovedOrCreatedDuringAPassAreSafeAndSkippedOrDeferred) {
  World world;
  Log log;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  GameObject& c = world.CreateObject("c");
  GameObject& d = world.CreateObject("d");
  a.AddComponent<Wrecker>(Wrecker::Does::DestroySelf, log, nullptr);
  b.AddComponent<Wrecker>(Wrecker::Does::DestroyNext, log, &c);
  c.AddComponent<Wrecker>(Wrecker::Does::Disable, log, nullptr);
  d.AddComponent<Wrecker>(Wrecker::Does::SpawnOne, log, nullptr);
  world.Step(0.02f);
  EXPECT_EQ(log, (Log{"a", "b", "d"}));
  EXPECT_EQ(world.objectCount(), 3u);  // b, d and the spawned one
  log.clear();
  world.Step(0.02f);
  EXPECT_EQ(log, (Log{"b", "d", "spawned"}));
}

// Records its own destruction and how many children its parent still lists then.
class DestroyWitness : public Component {
 public:
  explicit DestroyWitness(Log& log) : log_(log) {}
  void OnDestroy() override { log_.push_back(name()); }

 private:
  Log& log_;
};

TEST(WorldPasses, AWideParentUnloadsItsChildrenInOrderAndLeavesNoLinks) {
  Log log;  // outlives the world, whose survivors log as it ends
  World world;
  world.RegisterScene("course", [&log](World& w) {
    GameObject& root = w.CreateObject("root");
    for (int i = 0; i < 5; ++i) {
      GameObject& child = w.CreateObject("child " + std::to_string(i), &root.transform());
      child.AddComponent<DestroyWitness>(log);
    }
    root.AddComponent<DestroyWitness>(log);
  });
  world.RegisterScene("empty", [](World&) {});
  world.LoadScene("course");
  world.Step(0.02f);
  GameObject* keeper = &world.CreateObject("kept");
  world.DontDestroyOnLoad(*keeper);
  // A survivor took one child away before the unload: it stays, unlinked from the old parent.
  GameObject* adopted = world.Find("root/child 2");
  ASSERT_NE(adopted, nullptr);
  adopted->transform().SetParent(&keeper->transform());
  world.LoadScene("empty");
  world.Step(0.02f);
  EXPECT_EQ(log, (Log{"root", "child 0", "child 1", "child 3", "child 4"}));
  EXPECT_EQ(world.objectCount(), 2u);
  EXPECT_EQ(keeper->transform().childCount(), 1);
  EXPECT_EQ(adopted->transform().parent(), &keeper->transform());
}

}  // namespace
