// Colliders keep their world shape between steps; whatever changes it (their transform, a
// parent's, their own values, a body arriving above them) is seen by the next step or query.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vec3;
using engine::World;

constexpr float kStep = 0.02f;

struct Fixture {
  World world;
  Physics& physics = world.Module<Physics>();
  GameObject& holder = world.CreateObject("holder");
  GameObject& wall = world.CreateObject("wall", &holder.transform());
  BoxCollider& box = wall.AddComponent<BoxCollider>();

  Fixture() {
    wall.transform().SetLocalPosition({0, 0, 10});
    for (int i = 0; i < 3; ++i) world.Step(kStep);
  }
  // Distance along +Z from the origin to the first thing hit, or -1.
  float RayDistance() const {
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
    return hit ? hit->distance : -1;
  }
};

TEST(PhysicsCache, QueriesSeeEveryChangeOfAStaticColliderAtOnce) {
  Fixture f;
  EXPECT_NEAR(f.RayDistance(), 9.5f, 1e-4f);
  f.wall.transform().SetLocalPosition({0, 0, 20});
  EXPECT_NEAR(f.RayDistance(), 19.5f, 1e-4f);
  f.holder.transform().SetPosition({0, 0, -5});
  EXPECT_NEAR(f.RayDistance(), 14.5f, 1e-4f);
  f.box.size = {1, 1, 5};
  EXPECT_NEAR(f.RayDistance(), 12.5f, 1e-4f);
  f.box.center = {0, 0, -2};
  EXPECT_NEAR(f.RayDistance(), 10.5f, 1e-4f);
  f.holder.transform().SetLocalScale({1, 1, 2});
  EXPECT_NEAR(f.RayDistance(), 26.0f, 1e-3f);  // centre at z 35 - 4, half length 5
  f.holder.transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(f.RayDistance(), -1);
  EXPECT_EQ(f.physics.OverlapSphere({0, 0, 0}, 1).size(), 0u);
}

TEST(PhysicsCache, AStaticColliderMovedOrGivenABodyIsMetWhereItIsNow) {
  Fixture f;
  // A falling body above where the wall is now, not where it first stood.
  GameObject& ball = f.world.CreateObject("ball");
  ball.transform().SetPosition({0, 3, 30});
  ball.AddComponent<engine::SphereCollider>();
  ball.AddComponent<Rigidbody>();
  f.wall.transform().SetLocalPosition({0, 0, 30});
  for (int i = 0; i < 100; ++i) f.world.Step(kStep);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);  // resting on the wall's top
  // The wall's parent becomes a body: the wall now moves with it and falls away.
  auto& body = f.holder.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.velocity = {0, -10, 0};
  for (int i = 0; i < 10; ++i) f.world.Step(kStep);
  auto hit = f.physics.Raycast({-5, -2, 30}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), &f.box);
  EXPECT_EQ(hit->rigidbody.get(), &body);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

}  // namespace
