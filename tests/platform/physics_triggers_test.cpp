/*
 * Steps small worlds and compares, line by line, which objects were told of a trigger or collision
 * and in which order. Gate and Runner build the two usual sides, each with a ContactRecorder that
 * writes to the test's one Log, and Steps advances the world. Several tests clear the log once a
 * pair is set up, so that what follows shows only the change under test. Each Log is declared
 * before its World, because the recorders in the world keep a pointer to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics_recorder.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Ref;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;
using engine::World;
using physics_test::Collapsed;
using physics_test::ContactRecorder;
using Log = std::vector<std::string>;

// A runner at speed 5 moves 0.1 per step, from which the positions below follow.
constexpr float kStep = 0.02f;

void Steps(World& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Step(kStep);
}

// A static trigger volume, like a gate on the course.
GameObject& Gate(World& world, const std::string& name, Vec3 position, Log& log) {
  GameObject& g = world.CreateObject(name);
  g.transform().SetPosition(position);
  auto& box = g.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, 1};
  g.AddComponent<ContactRecorder>(name, log);
  return g;
}

// A weightless ball running forward, like the card.
GameObject& Runner(World& world, Vec3 position, Vec3 velocity, Log& log) {
  GameObject& r = world.CreateObject("card");
  r.transform().SetPosition(position);
  auto& body = r.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.velocity = velocity;
  r.AddComponent<SphereCollider>();
  r.AddComponent<ContactRecorder>("card", log);
  return r;
}

// Runs a function when its object's trigger is entered.
class OnEnter : public engine::Component {
 public:
  explicit OnEnter(std::function<void(Collider&)> fn) : fn_(std::move(fn)) {}
  void OnTriggerEnter(Collider& other) override { fn_(other); }

 private:
  std::function<void(Collider&)> fn_;
};

TEST(PhysicsTriggers, EnterStayExitAsABodyRunsThroughGates) {
  Log log;
  World world;
  // The gate spans z 4.55 to 5.55 and is touched while the ball's centre is between 4.05 and 6.05.
  // The second gate's range is 5.25 to 7.25, so the ball is in both for a while. The ball moves in
  // steps of 0.1, so these bounds fall midway between two of its positions and rounding cannot
  // shift an enter or exit by a step.
  Gate(world, "gate1", {0, 0, 5.05f}, log);
  Gate(world, "gate2", {0, 0, 6.25f}, log);
  GameObject& card = Runner(world, {0, 0, 0}, {0, 0, 5}, log);
  float enteredAt = -1;
  card.AddComponent<OnEnter>([&](Collider& other) {
    if (other.gameObject().name == "gate1") enteredAt = card.transform().position().z;
  });
  Steps(world, 100);
  EXPECT_EQ(Collapsed(log), (Log{"gate1 enter card", "card enter gate1",  //
                                 "gate1 stay card", "card stay gate1",    //
                                 "gate2 enter card", "card enter gate2",  //
                                 "gate1 stay card", "card stay gate1",    //
                                 "gate2 stay card", "card stay gate2",    //
                                 "gate1 exit card", "card exit gate1",    //
                                 "gate2 stay card", "card stay gate2",    //
                                 "gate2 exit card", "card exit gate2"}));
  // The ball (radius 0.5) passes the gate's near face (z 4.55) on the step that takes it to 4.1.
  EXPECT_NEAR(enteredAt, 4.1f, 0.01f);
}

TEST(PhysicsTriggers, PairsNeedABodyAndStaticCollidersNeverMeet) {
  Log log;
  World world;
  Gate(world, "gate", {0, 0, 0}, log);
  // Gate, wall and hand all overlap at the origin, yet none has a Rigidbody, so no pair forms, not
  // even when one is moved.
  GameObject& wall = world.CreateObject("wall");
  wall.AddComponent<BoxCollider>();
  wall.AddComponent<ContactRecorder>("wall", log);
  GameObject& moved = world.CreateObject("moved by hand");
  moved.AddComponent<SphereCollider>();
  moved.AddComponent<ContactRecorder>("hand", log);
  Steps(world, 3);
  moved.transform().SetPosition({0, 0, 0.2f});
  Steps(world, 3);
  EXPECT_TRUE(log.empty());

  // A kinematic body counts, and so does a trigger on both sides.
  GameObject& k = world.CreateObject("kinematic");
  k.AddComponent<Rigidbody>().isKinematic = true;
  // This object has no recorder, so only the three others write a line.
  k.AddComponent<SphereCollider>().isTrigger = true;
  Steps(world, 1);
  EXPECT_EQ(log, (Log{"gate enter kinematic", "wall enter kinematic", "hand enter kinematic"}));
}

TEST(PhysicsTriggers, ExitWhenTheTriggerIsSwitchedOffOrDestroyed) {
  Log log;
  World world;
  GameObject& gate = Gate(world, "gate", {0, 0, 0}, log);
  Runner(world, {0, 0, 0}, {}, log);
  Steps(world, 2);
  log.clear();

  gate.SetActive(false);
  EXPECT_EQ(log, (Log{"card exit gate"}));  // at once, and only to the side still there
  Steps(world, 2);
  gate.SetActive(true);
  Steps(world, 1);
  // The first line is still from the switching off, as the log was not cleared; the two steps
  // while the gate was off added nothing.
  EXPECT_EQ(log, (Log{"card exit gate", "gate enter card", "card enter gate"}));
  log.clear();

  gate.GetComponent<BoxCollider>()->SetEnabled(false);
  // The gate object stays active, so its other components hear about it too.
  EXPECT_EQ(log, (Log{"gate exit card", "card exit gate"}));
  gate.GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(world, 1);
  log.clear();

  // A gate marked for destruction hears nothing more; the card hears it leave at the end of the
  // frame, while the gate can still be read.
  Ref<GameObject> gateRef(gate);
  world.Destroy(gate);
  Steps(world, 1);
  EXPECT_FALSE(gateRef);
  EXPECT_EQ(log, (Log{"card stay gate", "card exit gate"}));
  EXPECT_EQ(world.Module<Physics>().colliderCount(), 1u);
}

TEST(PhysicsTriggers, ExitWhenTheBodyIsDestroyedOrLosesItsRigidbody) {
  Log log;
  World world;
  Gate(world, "gate", {0, 0, 0}, log);
  GameObject& card = Runner(world, {0, 0, 0}, {}, log);
  Steps(world, 1);
  log.clear();
  card.GetComponent<Rigidbody>()->SetEnabled(false);
  Steps(world, 1);  // a static ball in a static gate is no pair
  EXPECT_EQ(log, (Log{"gate exit card", "card exit gate"}));
  card.GetComponent<Rigidbody>()->SetEnabled(true);
  Steps(world, 1);
  log.clear();
  world.Destroy(card);
  Steps(world, 2);
  // Marked for destruction, the card hears nothing more, while the gate still gets a stay and then
  // the exit.
  EXPECT_EQ(log, (Log{"gate stay card", "gate exit card"}));
}

TEST(PhysicsTriggers, UnloadingASceneEndsPairsSilently) {
  Log log;
  World world;
  world.RegisterScene("course", [&](World& w) {
    Gate(w, "gate", {0, 0, 0}, log);
    Runner(w, {0, 0, 0}, {}, log);
  });
  world.RegisterScene("menu", [](World&) {});
  world.LoadScene("course");
  Steps(world, 2);
  log.clear();
  world.LoadScene("menu");
  Steps(world, 1);
  // The old scene still gets its contacts in this step, hence the stay lines, before it is
  // replaced; its objects then go without any exit.
  EXPECT_EQ(log, (Log{"gate stay card", "card stay gate"}));
  EXPECT_EQ(world.Module<Physics>().colliderCount(), 0u);

  // Afterwards single objects report again.
  world.LoadScene("course");
  Steps(world, 2);
  log.clear();
  world.Destroy(*world.Find("gate"));
  Steps(world, 1);
  EXPECT_EQ(Collapsed(log), (Log{"card stay gate", "card exit gate"}));
}

TEST(PhysicsTriggers, CallbacksMaySwitchOffOrDestroyEitherSide) {
  struct Case {
    const char* name;
    // Run by the pickup's component when the card enters it.
    std::function<void(GameObject& pickup, GameObject& card)> act;
    Log expected;
  };
  // The recorder logs the pickup's enter before act runs, so each list starts with it. What
  // follows depends on who is left: a pickup that hides or is only marked for destruction is still
  // announced to the card as enter and then exit, a hidden card is not told of the enter, and
  // after DestroyImmediate on either side nothing more is reported.
  const std::vector<Case> cases = {
      {"pickup hides itself",
       [](GameObject& p, GameObject&) { p.SetActive(false); },
       {"pickup enter card", "card enter pickup", "card exit pickup"}},
      {"pickup destroys itself",
       [](GameObject& p, GameObject&) { p.world().Destroy(p); },
       {"pickup enter card", "card enter pickup", "card exit pickup"}},
      {"pickup hides the card",
       [](GameObject&, GameObject& c) { c.SetActive(false); },
       {"pickup enter card", "pickup exit card"}},
      {"pickup destroys the card at once",
       [](GameObject&, GameObject& c) { c.world().DestroyImmediate(c); },
       {"pickup enter card"}},
      {"pickup destroys itself at once",
       [](GameObject& p, GameObject&) { p.world().DestroyImmediate(p); },
       {"pickup enter card"}},
      {"pickup adds a collider and moves",
       [](GameObject& p, GameObject&) {
         p.AddComponent<SphereCollider>().isTrigger = true;
         // Far beyond the card, which gets no further than z 3, so the pair ends with an exit on
         // both sides.
         p.transform().SetPosition({0, 0, 50});
       },
       {"pickup enter card", "card enter pickup", "pickup exit card", "card exit pickup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    World world;
    // Spans z 1.55 to 2.55, so the card enters at 1.1 on the eleventh step. After 30 steps it is
    // at 3.0 with its back at 2.5, still inside: an exit in the log can come only from act.
    GameObject& pickup = Gate(world, "pickup", {0, 0, 2.05f}, log);
    GameObject& card = Runner(world, {0, 0, 0}, {0, 0, 5}, log);
    bool done = false;
    pickup.AddComponent<OnEnter>([&](Collider&) {
      // A further enter, say from the collider that act may add, must not run act again.
      if (done) return;
      done = true;
      c.act(pickup, card);
    });
    Steps(world, 30);
    EXPECT_EQ(Collapsed(log), c.expected);
  }
}

TEST(PhysicsTriggers, ChildCollidersReportToTheBodyObjectToo) {
  Log log;
  World world;
  Gate(world, "gate", {0, 0, 0}, log);
  GameObject& runner = world.CreateObject("runner");
  runner.AddComponent<Rigidbody>().useGravity = false;
  runner.AddComponent<ContactRecorder>("runner", log);
  GameObject& hand = world.CreateObject("hand", &runner.transform());
  hand.AddComponent<SphereCollider>();
  hand.AddComponent<ContactRecorder>("hand", log);
  Steps(world, 1);
  // The gate is told of the hand, whose collider it met, not of the runner. On the other side the
  // hand hears first, then the object carrying the body.
  EXPECT_EQ(log, (Log{"gate enter hand", "hand enter gate", "runner enter gate"}));
  EXPECT_EQ(hand.GetComponent<SphereCollider>()->attachedRigidbody(),
            runner.GetComponent<Rigidbody>());
}

TEST(PhysicsTriggers, IgnoredLayersAndTriggerFlagsChangeOverTime) {
  Log log;
  World world;
  GameObject& gate = Gate(world, "gate", {0, 0, 0}, log);
  gate.layer = 3;
  GameObject& card = Runner(world, {0, 0, 0}, {}, log);
  card.layer = 4;
  world.Module<Physics>().IgnoreLayerCollision(3, 4);
  Steps(world, 2);
  EXPECT_TRUE(log.empty());
  // Lifting the rule is enough: the two have overlapped all along and pair up in the next step.
  world.Module<Physics>().IgnoreLayerCollision(3, 4, false);
  Steps(world, 1);
  EXPECT_EQ(log, (Log{"gate enter card", "card enter gate"}));
  log.clear();
  // A gate that turns solid ends the trigger pair and becomes a contact.
  gate.GetComponent<BoxCollider>()->isTrigger = false;
  Steps(world, 1);
  // The old pair's exits come before the new contact, within one step.
  EXPECT_EQ(log,
            (Log{"gate exit card", "card exit gate", "gate collide card", "card collide gate"}));
}

}  // namespace
