/*
 * Casts rays and overlap spheres into one small fixed scene and checks which collider answers, at
 * what distance and in what order. SetUp builds the scene afresh for each test, and no test calls
 * Step, so the answers have to come from the transforms, layers and active flags as they stand at
 * the call. Hits are mostly compared by object name through NameOf, which turns a miss into
 * "none".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;
using engine::World;

// A strip of ground, a trigger gate above it, an enemy body and a wall further on.
class PhysicsQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    ground = &world.CreateObject("ground");
    ground->layer = 8;
    // Half the height of 1 below zero, so that the top face lies at y 0 and the gate, which spans
    // y 0 to 2, stands on it.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>().size = {10, 1, 100};

    gate = &world.CreateObject("gate");
    gate->transform().SetPosition({0, 1, 10});
    auto& g = gate->AddComponent<BoxCollider>();
    g.isTrigger = true;
    g.size = {4, 2, 1};

    enemy = &world.CreateObject("enemy");
    enemy->transform().SetPosition({0, 1, 20});
    enemy->AddComponent<Rigidbody>().isKinematic = true;
    enemy->AddComponent<CapsuleCollider>();

    wall = &world.CreateObject("wall");
    wall->transform().SetPosition({0, 1, 30});
    // The quarter turn swaps the box's x and z sizes: it reaches 2 to either side in x and its
    // near face is at z 29. Unturned it would reach only 1, and the ray at x 1.5 in RaycastFilters
    // would miss it.
    wall->transform().SetEulerAngles({0, 90, 0});
    wall->AddComponent<BoxCollider>().size = {2, 4, 4};
  }

  Physics& physics() { return world.Module<Physics>(); }
  std::string NameOf(const Collider* c) { return c ? c->gameObject().name : "none"; }

  World world;
  GameObject* ground = nullptr;
  GameObject* gate = nullptr;
  GameObject* enemy = nullptr;
  GameObject* wall = nullptr;
};

TEST_F(PhysicsQueries, RaycastReportsTheNearestHit) {
  auto down = physics().Raycast({2, 5, 3}, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider.get(), ground->GetComponent<BoxCollider>());
  EXPECT_FLOAT_EQ(down->distance, 5);
  EXPECT_EQ(down->point, (Vec3{2, 0, 3}));
  EXPECT_EQ(down->normal, (Vec3{0, 1, 0}));
  EXPECT_FALSE(down->rigidbody);

  auto ahead = physics().Raycast({0, 1, 0}, {0, 0, 2});  // directions need not be unit length
  ASSERT_TRUE(ahead);
  EXPECT_EQ(NameOf(ahead->collider.get()), "gate");
  // Gate centre 10 less half its depth. A distance counted in lengths of the given direction would
  // come out as 4.75.
  EXPECT_NEAR(ahead->distance, 9.5f, 1e-4f);
  EXPECT_NEAR(ahead->normal.z, -1, 1e-4f);

  auto solid = physics().Raycast({0, 1, 0}, {0, 0, 1}, 100, engine::kAllLayers, false);
  ASSERT_TRUE(solid);
  EXPECT_EQ(NameOf(solid->collider.get()), "enemy");
  EXPECT_NEAR(solid->distance, 19.5f, 1e-4f);
  EXPECT_EQ(solid->rigidbody.get(), enemy->GetComponent<Rigidbody>());
}

TEST_F(PhysicsQueries, RaycastFilters) {
  struct Case {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    bool hitTriggers;
    const char* expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The gate's near face is at z 9.5, so 9.4 falls short while 9.5, the exact distance, still
  // counts. A ray that starts inside the gate passes over it and goes on to the enemy.
  const Case cases[] = {
      {"short of the gate", {0, 1, 0}, {0, 0, 1}, 9.4f, engine::kAllLayers, true, "none"},
      {"just reaching the gate", {0, 1, 0}, {0, 0, 1}, 9.5f, engine::kAllLayers, true, "gate"},
      {"ground layer only", {0, 5, 10}, {0, -1, 0}, inf, 1u << 8, true, "ground"},
      {"every layer but the ground", {0, 5, 3}, {0, -1, 0}, inf, ~(1u << 8), true, "none"},
      {"past the enemy to the turned wall",
       {1.5f, 1, 0},
       {0, 0, 1},
       inf,
       engine::kAllLayers,
       false,
       "wall"},
      {"from inside the gate", {0, 1, 10}, {0, 0, 1}, inf, engine::kAllLayers, true, "enemy"},
      {"no direction", {0, 1, 0}, {0, 0, 0}, inf, engine::kAllLayers, true, "none"},
      {"negative distance", {0, 1, 0}, {0, 0, 1}, -1, engine::kAllLayers, true, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = physics().Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.hitTriggers);
    EXPECT_EQ(NameOf(hit ? hit->collider.get() : nullptr), c.expected);
  }
}

TEST_F(PhysicsQueries, RaycastAllIsNearestFirstAndFollowsTransforms) {
  auto names = [&](Vec3 origin) {
    std::vector<std::string> out;
    for (const auto& h : physics().RaycastAll(origin, {0, 0, 1}))
      out.push_back(NameOf(h.collider.get()));
    return out;
  };
  EXPECT_EQ(names({0, 1, 0}), (std::vector<std::string>{"gate", "enemy", "wall"}));
  // Queries see objects where they are now, without waiting for a physics step.
  enemy->transform().SetPosition({0, 1, 5});
  // The enemy is now met at 4.5, ahead of the gate at 9.5, and the inactive wall drops out with no
  // step in between.
  wall->SetActive(false);
  EXPECT_EQ(names({0, 1, 0}), (std::vector<std::string>{"enemy", "gate"}));
}

TEST_F(PhysicsQueries, OverlapSphereFindsTouchingColliders) {
  auto names = [&](Vec3 center, float radius, std::uint32_t mask, bool triggers) {
    std::vector<std::string> out;
    for (Collider* c : physics().OverlapSphere(center, radius, mask, triggers))
      out.push_back(NameOf(c));
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names({0, 1, 10}, 0.1f, engine::kAllLayers, true), (Names{"gate"}));
  EXPECT_EQ(names({0, 1, 10}, 0.1f, engine::kAllLayers, false), (Names{}));
  // The ground is 1 below the centre, within 1.5. It comes first although the centre lies inside
  // the gate, so the order is not that of distance.
  EXPECT_EQ(names({0, 1, 10}, 1.5f, engine::kAllLayers, true), (Names{"ground", "gate"}));
  EXPECT_EQ(names({0, 1, 10}, 1.5f, ~(1u << 8), true), (Names{"gate"}));
  // Touching the capsule's side exactly.
  EXPECT_EQ(names({1, 1, 20}, 0.5f, engine::kAllLayers, true), (Names{"enemy"}));
  // 0.49 plus the capsule's radius of 0.5 falls 0.01 short of the distance of 1.
  EXPECT_EQ(names({1, 1, 20}, 0.49f, engine::kAllLayers, true), (Names{}));
  EXPECT_EQ(names({0, 1, 10}, -1, engine::kAllLayers, true), (Names{}));
}

}  // namespace
