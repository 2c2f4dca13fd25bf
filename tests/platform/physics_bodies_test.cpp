/*
 * Steps small worlds by a fixed time and checks what the rigid body simulation leaves behind:
 * positions, velocities and recorded contacts. Helpers place an object, give it a body and lay a
 * ground slab, and the tests add colliders where contact matters, then compare with values worked
 * out by hand. Free motion comes first, then contacts and resting heights, then ignored layers,
 * bodies with a NaN velocity, and repeatability. Tolerances are wider where contacts settle, and
 * exact equality is used where nothing may change at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_recorder.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Quat;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::SphereCollider;
using engine::Vec3;
using engine::World;
using physics_test::ContactRecorder;

// Fifty steps of this length make one second, which the expected values below rely on.
constexpr float kStep = 0.02f;

void Steps(World& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Step(kStep);
}

// The slab is 1 thick and centred at -0.5, so its top face lies at y = 0 and a resting body's
// height equals the distance from its origin down to its lowest point.
GameObject& Ground(World& world, Vec3 position = {0, -0.5f, 0}) {
  GameObject& g = world.CreateObject("ground");
  g.transform().SetPosition(position);
  g.AddComponent<BoxCollider>().size = {40, 1, 40};
  return g;
}

// Places the object before adding the body, so the body has its starting position from the outset.
Rigidbody& Body(GameObject& o, Vec3 position) {
  o.transform().SetPosition(position);
  return o.AddComponent<Rigidbody>();
}

TEST(PhysicsBodies, GravityFallsAndFrozenAxesHold) {
  World world;
  Rigidbody& free = Body(world.CreateObject("free"), {0, 10, 0});
  Rigidbody& frozen = Body(world.CreateObject("frozen"), {0, 10, 0});
  frozen.constraints =
      RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX;
  // Velocity on a frozen axis is cleared, not just ignored: (3, 5, 2) ends as (0, 0, 2). Only z is
  // free, and it covers 2 units in the second.
  frozen.velocity = {3, 5, 2};
  Rigidbody& weightless = Body(world.CreateObject("weightless"), {0, 10, 0});
  weightless.useGravity = false;
  Steps(world, 50);
  // One second of semi-implicit steps: v = g t, y drops by g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(free.velocity.y, -9.81f, 1e-3f);
  // The sum 1 + ... + 50 is 1275, so the drop is 9.81 * 0.0004 * 1275 = 5.003. The exact formula
  // for free fall gives 4.905; the difference comes from updating velocity before position in each
  // step.
  EXPECT_NEAR(free.position().y, 10 - 9.81f * kStep * kStep * 1275, 1e-3f);
  EXPECT_FLOAT_EQ(frozen.position().y, 10);
  EXPECT_FLOAT_EQ(frozen.position().x, 0);
  EXPECT_NEAR(frozen.position().z, 2, 1e-3f);
  EXPECT_EQ(frozen.velocity, (Vec3{0, 0, 2}));
  EXPECT_EQ(weightless.position(), (Vec3{0, 10, 0}));

  world.Module<Physics>().SetGravity({0, 0, 0});
  Vec3 v = free.velocity;
  Steps(world, 5);
  // Exact equality: without gravity, nothing else may touch the velocity of a free body, not even
  // a little default drag.
  EXPECT_EQ(free.velocity, v);
}

TEST(PhysicsBodies, ForceModes) {
  struct Case {
    ForceMode mode;
    float immediate;  // velocity right after AddForce
    float afterStep;  // after one step
    float afterTwo;   // a force lasts one step only
  };
  // Mass 2, push of 10 along x.
  const Case cases[] = {
      {ForceMode::Force, 0, 10 / 2.0f * kStep, 10 / 2.0f * kStep},
      {ForceMode::Acceleration, 0, 10 * kStep, 10 * kStep},
      {ForceMode::Impulse, 5, 5, 5},
      {ForceMode::VelocityChange, 10, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    World world;
    Rigidbody& body = Body(world.CreateObject("b"), {});
    body.useGravity = false;
    body.mass = 2;
    // Force waits for the step and divides by mass: 10 / 2 * 0.02 = 0.1. Acceleration also waits
    // but ignores mass: 0.2. Impulse acts at once and divides by mass, giving 5, and
    // VelocityChange acts at once without it, giving 10.
    body.AddForce({10, 0, 0}, c.mode);
    EXPECT_FLOAT_EQ(body.velocity.x, c.immediate);
    Steps(world, 1);
    EXPECT_NEAR(body.velocity.x, c.afterStep, 1e-6f);
    Steps(world, 1);
    EXPECT_NEAR(body.velocity.x, c.afterTwo, 1e-6f);
  }
}

TEST(PhysicsBodies, DragSlowsAndBadMassStaysFinite) {
  World world;
  Rigidbody& body = Body(world.CreateObject("b"), {});
  body.useGravity = false;
  body.velocity = {10, 0, 0};
  body.drag = 1;
  Steps(world, 1);
  // Drag divides the velocity: 10 / 1.02 = 9.804, where multiplying by 0.98 would give 9.8.
  // Dividing never turns the velocity round, however large the drag.
  EXPECT_NEAR(body.velocity.x, 10 / (1 + kStep), 1e-5f);

  Rigidbody& weightless = Body(world.CreateObject("zero mass"), {5, 0, 0});
  // Dividing the impulse by this mass would give infinity. The body has to stay finite and still
  // move in the direction of the push.
  weightless.mass = 0;
  weightless.useGravity = false;
  weightless.AddForce({1, 0, 0}, ForceMode::Impulse);
  Steps(world, 3);
  EXPECT_TRUE(std::isfinite(weightless.position().x));
  EXPECT_GT(weightless.position().x, 5);
}

TEST(PhysicsBodies, KinematicBodiesMoveOnlyWhereTheyArePut) {
  World world;
  Rigidbody& body = Body(world.CreateObject("k"), {0, 1, 0});
  body.isKinematic = true;
  body.velocity = {5, 0, 0};
  // Neither the velocity set above nor this push may move a kinematic body; only MovePosition and
  // MoveRotation do.
  body.AddForce({0, 100, 0}, ForceMode::VelocityChange);
  Steps(world, 10);
  EXPECT_EQ(body.position(), (Vec3{0, 1, 0}));

  body.MovePosition({2, 3, 4});
  EXPECT_EQ(body.position(), (Vec3{0, 1, 0}));  // at the next step, not before
  Steps(world, 1);
  EXPECT_EQ(body.position(), (Vec3{2, 3, 4}));
  body.MoveRotation(Quat::Euler(0, 90, 0));
  Steps(world, 1);
  EXPECT_NEAR(body.rotation().EulerAngles().y, 90, 1e-3f);
}

TEST(PhysicsBodies, AngularVelocityTurnsTheBodyExceptFrozenAxes) {
  World world;
  Rigidbody& body = Body(world.CreateObject("b"), {});
  body.useGravity = false;
  body.angularDrag = 0;
  // Over 50 steps of 0.02 seconds this adds up to 90 degrees. Angular drag is zero above so that
  // the rate does not decay.
  body.angularVelocity = {0, engine::kPi / 2, 0};  // a quarter turn per second
  Rigidbody& frozen = Body(world.CreateObject("f"), {});
  frozen.useGravity = false;
  frozen.angularVelocity = {1, 1, 1};
  frozen.constraints = RigidbodyConstraints::FreezeRotation;
  Steps(world, 50);
  EXPECT_NEAR(body.rotation().EulerAngles().y, 90, 0.01f);
  EXPECT_EQ(frozen.rotation(), Quat::Identity());
}

TEST(PhysicsBodies, RestsOnTheGroundWithOneCollisionEnter) {
  // Declared before the world so that it outlives the recorders that write into it.
  std::vector<std::string> log;
  World world;
  GameObject& ground = Ground(world);
  auto& groundRecorder = ground.AddComponent<ContactRecorder>("ground", log);
  GameObject& crate = world.CreateObject("crate");
  Rigidbody& body = Body(crate, {3, 3, -1});
  crate.AddComponent<BoxCollider>();
  auto& crateRecorder = crate.AddComponent<ContactRecorder>("crate", log);
  Steps(world, 150);
  EXPECT_NEAR(body.position().y, 0.5f, 0.01f);
  EXPECT_NEAR(body.velocity.y, 0, 0.2f);
  // The crate lies on the ground for many steps, yet each side logs a single contact. The order is
  // part of the check: ground first, then crate.
  EXPECT_EQ(log, (std::vector<std::string>{"ground collide crate", "crate collide ground"}));

  const engine::Collision& hit = crateRecorder.lastCollision;
  // Each recorder is told about the other side. The ground has no Rigidbody, so the crate sees an
  // empty body reference, while the ground sees the crate's body.
  EXPECT_EQ(hit.collider.get(), ground.GetComponent<BoxCollider>());
  EXPECT_FALSE(hit.rigidbody);
  // The normal points towards the object receiving the event: up for the crate, down for the
  // ground.
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  // The contact point lies beneath the centre of the crate, not at one of its corners.
  EXPECT_NEAR(hit.point.x, 3, 0.01f);
  EXPECT_NEAR(hit.point.z, -1, 0.01f);
  // Relative velocity is the other side's minus one's own, so it is positive here. A fall of 2.5
  // units reaches about 7, well above the bound of 5.
  EXPECT_GT(hit.relativeVelocity.y, 5);  // the ground comes up at the falling crate
  EXPECT_NEAR(groundRecorder.lastCollision.normal.y, -1, 1e-4f);
  EXPECT_EQ(groundRecorder.lastCollision.rigidbody.get(), &body);
}

TEST(PhysicsBodies, ShapesComeToRestAtTheirOwnHeight) {
  struct Case {
    const char* name;
    float restingY;
    void (*add)(GameObject&);
  };
  // Each height is the distance from the body's origin to the bottom of its shape. The box scaled
  // to a height of 2 rests at 1, and laying the capsule along z lowers it from 1 to its radius of
  // 0.5.
  const Case cases[] = {
      {"sphere", 0.5f, [](GameObject& o) { o.AddComponent<SphereCollider>(); }},
      {"standing capsule", 1.0f, [](GameObject& o) { o.AddComponent<CapsuleCollider>(); }},
      {"lying capsule", 0.5f,
       [](GameObject& o) { o.AddComponent<CapsuleCollider>().direction = 2; }},
      {"scaled box", 1.0f,
       [](GameObject& o) {
         o.transform().SetLocalScale({1, 2, 1});
         o.AddComponent<BoxCollider>();
       }},
      {"box on a child, offset", 1.0f,
       [](GameObject& o) {
         GameObject& child = o.world().CreateObject("child", &o.transform());
         child.transform().SetLocalPosition({0, 0.5f, 0});
         // The child sits 0.5 above the body and the box centre 1 below the child, so the centre
         // is at -0.5 and the bottom at -1. The body therefore rests at y = 1, and the child's
         // collider must count as part of it.
         child.AddComponent<BoxCollider>().center = {0, -1, 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Ground(world);
    GameObject& o = world.CreateObject("body");
    Rigidbody& body = Body(o, {0, 3, 0});
    // The collider arrives after the Rigidbody, so a body must also take on shapes added later.
    c.add(o);
    Steps(world, 150);
    EXPECT_NEAR(body.position().y, c.restingY, 0.01f);
  }
}

TEST(PhysicsBodies, SlidesDownARotatedBoxOnItsSurface) {
  World world;
  GameObject& ramp = world.CreateObject("ramp");
  ramp.transform().SetEulerAngles({0, 0, 30});
  ramp.AddComponent<BoxCollider>().size = {20, 1, 4};
  GameObject& ball = world.CreateObject("ball");
  // The ramp's top face is at 0.5 in its own space and the ball's radius is 0.5, so contact begins
  // at 1.0. Starting at 1.2 leaves a small gap instead of an overlap.
  Rigidbody& body = Body(ball, ramp.transform().TransformPoint({0, 1.2f, 0}));
  ball.AddComponent<SphereCollider>();
  Vec3 start = body.position();
  Steps(world, 25);
  Vec3 up = ramp.transform().up();
  // Still lying on the surface (half a unit above the ramp's top face), lower than it started.
  float height = engine::Dot(body.position() - ramp.transform().position(), up);
  EXPECT_NEAR(height, 1.0f, 0.02f);
  EXPECT_LT(body.position().y, start.y - 0.1f);
  // Motion should run along the surface, so little speed may remain square to it.
  EXPECT_NEAR(engine::Dot(body.velocity, up), 0, 0.25f);
}

TEST(PhysicsBodies, DynamicBodiesShareTheImpactAndKinematicOnesPush) {
  World world;
  world.Module<Physics>().SetGravity({});
  GameObject& a = world.CreateObject("a");
  Rigidbody& ra = Body(a, {0, 0, 0});
  a.AddComponent<SphereCollider>();
  ra.velocity = {4, 0, 0};
  GameObject& b = world.CreateObject("b");
  Rigidbody& rb = Body(b, {2, 0, 0});
  b.AddComponent<SphereCollider>();
  // The surfaces start 1 unit apart and close at speed 4, so they meet after about 13 steps. The
  // rest of the run shows that both keep moving at the shared speed of 2.
  Steps(world, 40);
  // No bounce: they move on together, momentum kept.
  EXPECT_NEAR(ra.velocity.x + rb.velocity.x, 4, 1e-3f);
  EXPECT_NEAR(ra.velocity.x, rb.velocity.x, 1e-3f);
  // Two radii of 0.5 make 1 the least distance between centres without overlap.
  EXPECT_GE(rb.position().x - ra.position().x, 1 - 1e-3f);

  GameObject& wall = world.CreateObject("wall");
  // Placed at z = 10, well clear of the two spheres still moving along z = 0.
  Rigidbody& kinematic = Body(wall, {10, 0, 10});
  kinematic.isKinematic = true;
  wall.AddComponent<BoxCollider>().size = {1, 4, 4};
  GameObject& c = world.CreateObject("c");
  Rigidbody& rc = Body(c, {11, 0, 10});
  c.AddComponent<SphereCollider>();
  // Twenty moves of 0.05 carry the wall from 10 to 11. Half its width plus the ball's radius is 1,
  // so the ball, touching at the start, has to be pushed to at least 12.
  for (int i = 1; i <= 20; ++i) {
    kinematic.MovePosition({10 + 0.05f * i, 0, 10});
    Steps(world, 1);
  }
  EXPECT_NEAR(kinematic.position().x, 11, 1e-4f);
  EXPECT_GE(rc.position().x, 12 - 1e-3f);
}

TEST(PhysicsBodies, IgnoredLayersPassThroughEachOther) {
  World world;
  Physics& physics = world.Module<Physics>();
  GameObject& ground = Ground(world);
  ground.layer = 9;
  GameObject& ghost = world.CreateObject("ghost");
  ghost.layer = 8;
  Rigidbody& body = Body(ghost, {0, 1, 0});
  ghost.AddComponent<SphereCollider>();
  physics.IgnoreLayerCollision(8, 9);
  // The rule holds for the pair in either order, and does not stop objects on layer 8 from meeting
  // each other.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));
  Steps(world, 50);
  // The underside of the slab is at -1, so being below -2 means the body went right through.
  EXPECT_LT(body.position().y, -2);

  physics.IgnoreLayerCollision(8, 9, false);
  physics.IgnoreLayerCollision(40, 1);  // refused with a warning
  // Passing false turns the pair back on, and a refused layer number must read back as not
  // ignored.
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 9));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(40, 1));
}

TEST(PhysicsBodies, ABrokenBodyDoesNotUpsetTheOthers) {
  World world;
  Ground(world);
  for (int i = 0; i < 40; ++i) {
    GameObject& o = world.CreateObject("broken");
    // NaN spreads through arithmetic and makes ordering comparisons false, so one such body could
    // spoil sorted or shared data used for the others. The healthy ball stands apart at z = 5.
    Body(o, {static_cast<float>(i), 1, 0}).velocity = {std::nanf(""), 0, 0};
    o.AddComponent<BoxCollider>();
  }
  GameObject& fine = world.CreateObject("fine");
  Rigidbody& body = Body(fine, {0, 2, 5});
  fine.AddComponent<SphereCollider>();
  Steps(world, 100);
  EXPECT_NEAR(body.position().y, 0.5f, 0.01f);
  // Queries must keep working too: a ray straight down over the healthy ball still finds a
  // collider.
  EXPECT_FALSE(world.Module<Physics>().Raycast({0, 5, 5}, {0, -1, 0})->collider.get() == nullptr);
}

TEST(PhysicsBodies, SameInputsGiveTheSameWorld) {
  // Each run builds its world, log and bodies from nothing, so any difference between two runs
  // must come from the simulation itself.
  auto simulate = [] {
    std::vector<std::string> log;
    std::vector<Vec3> positions;
    World world;
    Ground(world);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
      GameObject& o = world.CreateObject("b" + std::to_string(i));
      // A column with sideways offsets, mixed shapes and unequal masses gives many contacts whose
      // order matters. For i = 4 the position is (0.3, 5.4, 0), the mass is 1 and the shape is a
      // box.
      Rigidbody& r = Body(o, {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
                              0.2f * static_cast<float>(i % 2)});
      r.mass = 1.0f + static_cast<float>(i % 4);
      if (i % 2)
        o.AddComponent<SphereCollider>();
      else
        o.AddComponent<BoxCollider>();
      o.AddComponent<ContactRecorder>(o.name, log);
      bodies.push_back(&r);
    }
    Steps(world, 120);
    // Positions are copied out while the world still exists, since the body pointers are no use
    // after it is gone.
    for (Rigidbody* r : bodies) positions.push_back(r->position());
    return std::make_pair(log, positions);
  };
  auto first = simulate();
  auto second = simulate();
  EXPECT_EQ(first.first, second.first);
  // No tolerance on purpose: even the last bit must match, which needs contacts to be handled in
  // the same order each time.
  EXPECT_EQ(first.second, second.second);
  // Two empty logs would also be equal, so this makes sure that contacts really took place.
  EXPECT_FALSE(first.first.empty());
}

}  // namespace
