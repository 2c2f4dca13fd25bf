#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { gLog->push_back(id_ + ":Awake"); }
  void OnEnable() override { gLog->push_back(id_ + ":OnEnable"); }
  void Start() override { gLog->push_back(id_ + ":Start"); }
  void Update() override { gLog->push_back(id_ + ":Update"); }
  void OnDisable() override { gLog->push_back(id_ + ":OnDisable"); }
  void OnDestroy() override { gLog->push_back(id_ + ":OnDestroy"); }

 private:
  std::string id_;
};

class WorldLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
};

TEST_F(WorldLifecycle, CallsLifecycleInOrderAndDefersDestruction) {
  World world;
  GameObject& o = world.CreateObject("A");
  o.AddComponent<Recorder>("a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
  log.clear();
  engine::Ref<GameObject> ref(o);
  world.Destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  world.Step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldLifecycle, SpawnScopeAwakesTogether) {
  World world;
  {
    World::SpawnScope scope(world);
    GameObject& o = world.CreateObject("A");
    o.AddComponent<Recorder>("a");
    o.AddComponent<Recorder>("b");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

}  // namespace
