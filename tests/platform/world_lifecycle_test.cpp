/*
 * Records the lifecycle calls of components and checks their order while objects are created,
 * stepped, switched off and destroyed. Recorder writes each call to the log of the running test
 * through gLog. The helper components destroy or touch other objects from inside their own
 * callbacks, which changes the world's lists while it is walking them. Most of these tests depend
 * on the order in which the objects are created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Set by the fixture for the length of a test. Recorder uses it without a null check, so a world
// with recorders must be gone before TearDown; worlds that are locals of the test body are.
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
  // Start waits for the first Step and comes before the first Update in that same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
  log.clear();
  engine::Ref<GameObject> ref(o);
  world.Destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  world.Step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  // Destroy only marks the object: it still gets one more Update, and the frame's end then
  // disables and destroys it.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldLifecycle, SpawnScopeAwakesTogether) {
  World world;
  {
    // While the scope is open, Awake and OnEnable are held back; closing the block runs them,
    // component by component.
    World::SpawnScope scope(world);
    GameObject& o = world.CreateObject("A");
    o.AddComponent<Recorder>("a");
    o.AddComponent<Recorder>("b");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

// Destroys other objects at once while it is itself being destroyed.
class DestroysOthersOnDestroy : public Component {
 public:
  explicit DestroysOthersOnDestroy(std::vector<engine::Ref<GameObject>> victims)
      : victims_(std::move(victims)) {}
  void OnDestroy() override {
    // Refs turn empty when their object is destroyed, so victims that are already gone are
    // skipped.
    for (auto& v : victims_)
      if (GameObject* o = v.get()) world().DestroyImmediate(*o);
  }

 private:
  std::vector<engine::Ref<GameObject>> victims_;
};

class DestroysOtherOnDisable : public Component {
 public:
  explicit DestroysOtherOnDisable(engine::Ref<GameObject> victim) : victim_(std::move(victim)) {}
  void OnDisable() override {
    if (GameObject* o = victim_.get()) world().DestroyImmediate(*o);
  }

 private:
  engine::Ref<GameObject> victim_;
};

// A child's lifecycle call may destroy its sibling at once while the parent is being switched off
// or destroyed: the walk over the children must not reach the freed sibling.
TEST_F(WorldLifecycle, ChildDestroyingItsSiblingAtOnceIsSafe) {
  World world;
  {
    GameObject& parent = world.CreateObject("Parent");
    GameObject& a = world.CreateObject("A", &parent.transform());
    GameObject& b = world.CreateObject("B", &parent.transform());
    b.AddComponent<Recorder>("b");
    // A comes before B among the children, so B is freed while the walk stands at A and B is still
    // to come.
    a.AddComponent<DestroysOtherOnDisable>(engine::Ref<GameObject>(b));
    log.clear();
    parent.SetActive(false);
    // Each call appears once: the destruction disables B, and the parent's walk must not do so
    // again.
    EXPECT_EQ(log, (std::vector<std::string>{"b:OnDisable", "b:OnDestroy"}));
    EXPECT_EQ(parent.transform().childCount(), 1);
  }
  {
    GameObject& parent = world.CreateObject("Parent");
    GameObject& a = world.CreateObject("A", &parent.transform());
    GameObject& b = world.CreateObject("B", &parent.transform());
    b.AddComponent<Recorder>("b");
    // The same order of siblings, now with the destruction set off from OnDestroy while the parent
    // itself is being destroyed.
    a.AddComponent<DestroysOthersOnDestroy>(std::vector<engine::Ref<GameObject>>{b});
    log.clear();
    world.DestroyImmediate(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"b:OnDisable", "b:OnDestroy"}));
  }
}

// An immediate destruction inside OnDestroy shortens the object list the destruction passes walk;
// no object marked for destruction may be skipped because of it.
TEST_F(WorldLifecycle, ImmediateDestroyInsideOnDestroySkipsNoMarkedObject) {
  World world;
  // Victim has to come first: with Victim, Killer and Other at 0, 1 and 2, removing Victim while
  // Killer is handled moves Other down to 1, and a walk that simply went on to 2 would miss it.
  GameObject& victim = world.CreateObject("Victim");
  GameObject& killer = world.CreateObject("Killer");
  GameObject& other = world.CreateObject("Other");
  killer.AddComponent<DestroysOthersOnDestroy>(std::vector<engine::Ref<GameObject>>{victim});
  other.AddComponent<Recorder>("o");
  engine::Ref<GameObject> otherRef(other);
  world.Step(0.016f);
  world.Destroy(killer);
  world.Destroy(other);
  world.Step(0.016f);
  EXPECT_FALSE(otherRef);
  log.clear();
  world.Step(0.016f);
  EXPECT_TRUE(log.empty());  // nothing of it runs any more
}

TEST_F(WorldLifecycle, ImmediateDestroyInsideOnDestroyDuringSceneLoadUnloadsEverything) {
  World world;
  world.RegisterScene("Empty", [](World&) {});
  GameObject& survivor = world.CreateObject("Survivor");
  // Would outlive the scene change if Killer did not destroy it. Standing first in the list, it
  // also shifts Last when it goes.
  world.DontDestroyOnLoad(survivor);
  world.CreateObject("First");
  GameObject& killer = world.CreateObject("Killer");
  killer.AddComponent<DestroysOthersOnDestroy>(std::vector<engine::Ref<GameObject>>{survivor});
  engine::Ref<GameObject> last(world.CreateObject("Last"));
  world.LoadScene("Empty");
  world.Step(0.016f);
  EXPECT_FALSE(last);
  // The new scene creates nothing, so an object left here would be one that the unloading had
  // missed.
  EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(WorldLifecycle, ImmediateDestroyInsideOnDestroyDuringTeardownIsSafe) {
  // Held by pointer so that the test can end the world at a chosen point and read the log
  // afterwards.
  auto world = std::make_unique<World>();
  GameObject& first = world->CreateObject("First");
  GameObject& second = world->CreateObject("Second");
  first.AddComponent<Recorder>("first");
  second.AddComponent<Recorder>("second");
  world->CreateObject("Killer").AddComponent<DestroysOthersOnDestroy>(
      std::vector<engine::Ref<GameObject>>{first, second});
  log.clear();
  world.reset();
  // Killer also holds refs to both objects, yet each of them may be disabled and destroyed just
  // once.
  EXPECT_EQ(log, (std::vector<std::string>{"first:OnDisable", "first:OnDestroy", "second:OnDisable",
                                           "second:OnDestroy"}));
}

class DestroysOtherOnUpdate : public Component {
 public:
  explicit DestroysOtherOnUpdate(engine::Ref<GameObject> victim) : victim_(std::move(victim)) {}
  // Takes effect in the first Update; in later ones the ref is empty and nothing happens.
  void Update() override {
    if (GameObject* o = victim_.get()) world().DestroyImmediate(*o);
  }

 private:
  engine::Ref<GameObject> victim_;
};

TEST_F(WorldLifecycle, ImmediateDestroyDuringUpdateSkipsNoOtherUpdate) {
  World world;
  // Created before Killer so that its removal shifts Last down by one place during the update
  // walk; Last must still get its Update in this frame.
  GameObject& first = world.CreateObject("First");
  world.CreateObject("Killer").AddComponent<DestroysOtherOnUpdate>(engine::Ref<GameObject>(first));
  world.CreateObject("Last").AddComponent<Recorder>("last");
  world.Step(0.016f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"last:Awake", "last:OnEnable", "last:Start", "last:Update"}));
}

}  // namespace

// The co_return makes this a coroutine, which gives StartRoutine a real routine to accept or
// refuse.
engine::Routine NothingToDo() {
  co_return;
}

// Switches another object and starts a routine on another component when it is disabled, as a
// panel does that hands the camera back when it closes.
class TouchesOthersOnDisable : public Component {
 public:
  TouchesOthersOnDisable(engine::Ref<GameObject> object, engine::Ref<Component> component)
      : object_(std::move(object)), component_(std::move(component)) {}
  void OnDisable() override {
    // Flips the state whichever way it stands, so SetActive is asked for a real change.
    if (GameObject* o = object_.get()) o->SetActive(!o->activeSelf());
    if (Component* c = component_.get()) routineStarted = c->StartRoutine(NothingToDo()).valid();
  }
  // Static because the test reads it after the component has been destroyed. It stays false if the
  // routine is refused or the component's ref is already empty.
  static inline bool routineStarted = false;

 private:
  engine::Ref<GameObject> object_;
  engine::Ref<Component> component_;
};

// The objects of a scene go one after another; one that goes later may still reach those gone
// before it, which must neither crash nor come back to life.
TEST_F(WorldLifecycle, ASceneChangeLeavesTheObjectsItAlreadyUnloadedAlone) {
  World world;
  world.RegisterScene("Empty", [](World&) {});
  GameObject& camera = world.CreateObject("Camera");
  Component& earlier = world.CreateObject("Earlier").AddComponent<Recorder>("earlier");
  // Created last, so that Camera and Earlier come before it when the scene's objects are unloaded
  // in order.
  world.CreateObject("Panel").AddComponent<TouchesOthersOnDisable>(engine::Ref<GameObject>(camera),
                                                                   engine::Ref<Component>(earlier));
  world.Step(0.016f);
  // The change takes place during the next Step, and that is when Panel's OnDisable reaches for
  // the other two.
  world.LoadScene("Empty");
  world.Step(0.016f);
  EXPECT_TRUE(world.RootObjects().empty());
  EXPECT_FALSE(TouchesOthersOnDisable::routineStarted);
  log.clear();
  // One more frame shows that Earlier has not come back: its recorder would log an Update.
  world.Step(0.016f);
  EXPECT_TRUE(log.empty());
}
