// Cost of the physics step and of queries on a runner course: static trigger gates and solid
// walls along a long strip of ground, and bodies running down it, falling on the ground and into
// gates, and the queries a game asks of it: a ray down to the ground and a sphere around a
// point. Three sizes, each four times the one before, show how the cost grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;

struct Course {
  float length = 0;
  std::vector<Rigidbody*> bodies;
};

Course Build(World& world, int statics, int bodies) {
  Random::Seed(7);
  Course course;
  course.length = static_cast<float>(statics);
  GameObject& ground = world.CreateObject("ground");
  ground.transform().SetPosition({0, -0.5f, course.length / 2});
  ground.AddComponent<BoxCollider>().size = {20, 1, course.length + 20};
  for (int i = 0; i < statics; ++i) {
    GameObject& o = world.CreateObject("static");
    bool wall = i % 5 == 0;
    float z = Random::Range(0.0f, course.length);
    if (wall) {
      o.transform().SetPosition({i % 2 ? 8.0f : -8.0f, 1, z});
      o.AddComponent<BoxCollider>().size = {1, 2, 4};
    } else if (i % 5 == 1) {
      o.transform().SetPosition({Random::Range(-6.0f, 6.0f), 0.5f, z});
      auto& coin = o.AddComponent<SphereCollider>();
      coin.isTrigger = true;
      coin.radius = 0.4f;
    } else {
      o.transform().SetPosition({Random::Range(-4.0f, 4.0f), 1, z});
      auto& gate = o.AddComponent<BoxCollider>();
      gate.isTrigger = true;
      gate.size = {3, 2, 0.5f};
    }
  }
  for (int i = 0; i < bodies; ++i) {
    GameObject& o = world.CreateObject("body");
    o.transform().SetPosition({Random::Range(-6.0f, 6.0f), Random::Range(0.5f, 3.0f),
                               Random::Range(0.0f, course.length)});
    auto& body = o.AddComponent<Rigidbody>();
    body.velocity = {0, 0, Random::Range(5.0f, 15.0f)};
    body.constraints = RigidbodyConstraints::FreezeRotation;
    if (i % 2)
      o.AddComponent<CapsuleCollider>().direction = 2;
    else
      o.AddComponent<BoxCollider>().size = {1, 1.5f, 0.2f};
    course.bodies.push_back(&body);
  }
  return course;
}

// Bodies past the end of the course go back to its start.
void Wrap(Course& course) {
  for (Rigidbody* body : course.bodies) {
    Vec3 p = body->position();
    if (p.z > course.length) body->SetPosition({p.x, p.y, p.z - course.length});
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  World world;
  Course course = Build(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Physics& physics = world.Module<Physics>();
  for (int i = 0; i < 20; ++i) physics.FixedStep(0.02f);  // let the bodies land
  for (auto _ : state) {
    physics.FixedStep(0.02f);
    Wrap(course);
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}

void BM_GroundRaycast(benchmark::State& state) {
  World world;
  Course course = Build(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Physics& physics = world.Module<Physics>();
  std::uint32_t i = 0;
  for (auto _ : state) {
    float z = static_cast<float>(i++ % 997) / 997.0f * course.length;
    auto hit = physics.Raycast({0, 5, z}, {0, -1, 0}, 10, kAllLayers, false);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}

// What a card looking around itself on the course asks: everything within two units.
void BM_OverlapSphere(benchmark::State& state) {
  World world;
  Course course = Build(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Physics& physics = world.Module<Physics>();
  std::uint32_t i = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    float z = static_cast<float>(i++ % 997) / 997.0f * course.length;
    auto hits = physics.OverlapSphere({0, 1, z}, 2);
    found += hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// static colliders, bodies
BENCHMARK(BM_PhysicsStep)
    ->Args({500, 25})
    ->Args({2000, 100})
    ->Args({8000, 400})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundRaycast)
    ->Args({500, 25})
    ->Args({2000, 100})
    ->Args({8000, 400})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere)
    ->Args({500, 25})
    ->Args({2000, 100})
    ->Args({8000, 400})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
