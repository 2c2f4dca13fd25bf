// Queries look only at the colliders near what they ask about. Whatever happens between them
// (transforms and parents moving, colliders' values set, colliders switched off and on, steps,
// broken positions), they answer exactly what a look at every collider would, in the same order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;

// Every collider, looked at one by one in registration order: what the queries must match.
struct Reference {
  std::vector<Collider*> colliders;

  Collider* Nearest(Vec3 origin, Vec3 dir, float maxDistance) const {
    Collider* best = nullptr;
    float bestDistance = 0;
    for (Collider* c : colliders) {
      if (!c->isActiveAndEnabled()) continue;
      auto hit = RaycastShape(c->WorldShape(), origin, dir.Normalized(), maxDistance);
      if (hit && (!best || hit->distance < bestDistance)) {
        best = c;
        bestDistance = hit->distance;
      }
    }
    return best;
  }
  std::vector<Collider*> Overlapping(Vec3 center, float radius) const {
    const Shape probe = Shape::Sphere(center, radius);
    std::vector<Collider*> out;
    for (Collider* c : colliders) {
      // A collider with a broken (NaN) box touches nothing.
      if (!c->isActiveAndEnabled() || !c->bounds().Intersects(probe.bounds())) continue;
      if (Collide(probe, c->WorldShape(), 1e-5f)) out.push_back(c);
    }
    return out;
  }
};

TEST(PhysicsQueryTree, QueriesMatchALookAtEveryColliderThroughEveryKindOfChange) {
  World world;
  Physics& physics = world.Module<Physics>();
  physics.SetGravity({0, 0, 0});
  Random::Seed(3);
  Reference reference;
  std::vector<GameObject*> holders;
  std::vector<BoxCollider*> boxes;
  std::vector<SphereCollider*> spheres;
  for (int i = 0; i < 12; ++i) {
    GameObject& holder = world.CreateObject("holder");
    holder.transform().SetPosition({0, 0, static_cast<float>(i) * 10});
    holders.push_back(&holder);
  }
  for (int i = 0; i < 300; ++i) {
    // Some colliders sit on a holder, so that moving the holder moves them.
    Transform* parent =
        i % 3 == 0 ? &holders[static_cast<std::size_t>(i % 12)]->transform() : nullptr;
    GameObject& o = world.CreateObject("collider", parent);
    o.transform().SetLocalPosition(
        {Random::Range(-10.0f, 10.0f), Random::Range(-2.0f, 2.0f), Random::Range(0.0f, 120.0f)});
    Collider* c = nullptr;
    if (i % 2) {
      auto& box = o.AddComponent<BoxCollider>();
      box.size = {Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f)};
      box.isTrigger = i % 4 == 1;
      boxes.push_back(&box);
      c = &box;
    } else {
      auto& sphere = o.AddComponent<SphereCollider>();
      sphere.radius = Random::Range(0.2f, 1.5f);
      spheres.push_back(&sphere);
      c = &sphere;
    }
    if (i % 10 == 0) {
      auto& body = o.AddComponent<Rigidbody>();
      body.velocity = {0, 0, Random::Range(-5.0f, 5.0f)};
    }
    reference.colliders.push_back(c);
  }
  GameObject& broken = reference.colliders[7]->gameObject();
  const float nan = std::numeric_limits<float>::quiet_NaN();

  for (int round = 0; round < 40; ++round) {
    for (int k = 0; k < 15; ++k) {
      const auto pick = static_cast<std::size_t>(Random::Range(0, 300));
      Collider& c = *reference.colliders[pick];
      switch (k % 5) {
        case 0:
          c.transform().SetLocalPosition(
              c.transform().localPosition() +
              Vec3{Random::Range(-3.0f, 3.0f), 0, Random::Range(-8.0f, 8.0f)});
          break;
        case 1:
          holders[pick % holders.size()]->transform().SetLocalEulerAngles(
              {0, Random::Range(-30.0f, 30.0f), 0});
          break;
        case 2:
          boxes[pick % boxes.size()]->size = {Random::Range(0.2f, 6.0f), 1,
                                              Random::Range(0.2f, 6.0f)};
          spheres[pick % spheres.size()]->radius = Random::Range(0.1f, 3.0f);
          break;
        case 3:
          c.SetEnabled(!c.enabled());
          break;
        case 4:
          holders[pick % holders.size()]->transform().SetLocalScale(
              {Random::Range(0.5f, 2.0f), 1, Random::Range(0.5f, 2.0f)});
          break;
      }
    }
    // A broken position for a while: the collider is met by nothing, then back where it was.
    if (round % 10 == 3) broken.transform().SetPosition({nan, 0, 0});
    if (round % 10 == 6) broken.transform().SetPosition({0, 0, 50});
    if (round % 3 == 0) world.Step(world.time().fixedDeltaTime);

    for (int q = 0; q < 20; ++q) {
      const Vec3 origin{Random::Range(-12.0f, 12.0f), Random::Range(-3.0f, 3.0f),
                        Random::Range(-5.0f, 125.0f)};
      const Vec3 dir = q % 2 ? Vec3{0, 0, 1} : Vec3{Random::Range(-1.0f, 1.0f), 0, 1};
      const float maxDistance = q % 3 ? 30.0f : std::numeric_limits<float>::infinity();
      auto hit = physics.Raycast(origin, dir, maxDistance);
      ASSERT_EQ(hit ? hit->collider.get() : nullptr, reference.Nearest(origin, dir, maxDistance))
          << "round " << round << " ray " << q;
      const float radius = Random::Range(0.5f, 6.0f);
      ASSERT_EQ(physics.OverlapSphere(origin, radius), reference.Overlapping(origin, radius))
          << "round " << round << " sphere " << q;
    }
  }
}

TEST(PhysicsQueryTree, ACollidersBoxInTheTreeGoesWithItWhenItIsDestroyed) {
  World world;
  Physics& physics = world.Module<Physics>();
  GameObject& holder = world.CreateObject("holder");
  GameObject& wall = world.CreateObject("wall", &holder.transform());
  wall.transform().SetPosition({0, 0, 10});
  wall.AddComponent<BoxCollider>();
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  world.Destroy(holder);
  world.Step(0.02f);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  // A new collider where the old one was is found, and only it.
  GameObject& next = world.CreateObject("next");
  next.transform().SetPosition({0, 0, 12});
  auto& box = next.AddComponent<BoxCollider>();
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), &box);
  EXPECT_EQ(physics.OverlapSphere({0, 0, 12}, 3), std::vector<Collider*>{&box});
}

}  // namespace
