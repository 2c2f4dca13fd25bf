// Cost of one game frame: component updates, routines, tweens and one physics step, for a world
// the size of a busy runner level and for one four times as big.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweening.h"

namespace {

using namespace engine;

struct WorldSize {
  int objects;
  int colliders;
  int bodies;
  int routines;
  int tweens;
};

// The everyday work of a scenery or course object: a little per-frame arithmetic.
class Spinner : public Component {
 public:
  void Update() override {
    angle_ += 30.0f * world().time().deltaTime;
    if (angle_ > 360.0f) angle_ -= 360.0f;
  }
  Routine Pulse() {
    for (;;) {
      co_await NextFrame{};
      ++beats;
      if (beats % 10 == 0) co_await WaitSeconds{0.05f};
    }
  }
  long beats = 0;

 private:
  float angle_ = 0;
};

// Keeps a moving body on the course: past the end it goes back to the start.
class Looper : public Component {
 public:
  explicit Looper(float length) : length_(length) {}
  void Update() override {
    Vec3 p = transform().position();
    if (p.z > length_) {
      p.z -= length_;
      GetComponent<Rigidbody>()->SetPosition(p);
    }
  }

 private:
  float length_;
};

// Builds the world: static trigger gates and a few solid walls along a course and bodies running
// down it (the bodies' colliders count among the colliders), then plain scenery objects.
void Populate(World& world, const WorldSize& size) {
  Random::Seed(1);
  const float length = static_cast<float>(size.objects) / 4.0f;
  world.Module<Physics>().SetGravity({0, 0, 0});
  World::SpawnScope scope(world);
  for (int i = 0; i < size.objects; ++i) {
    GameObject& object = world.CreateObject("Object " + std::to_string(i));
    object.AddComponent<Spinner>();
    float z = Random::Range(0.0f, length);
    if (i < size.colliders - size.bodies) {
      bool wall = i % 5 == 0;
      object.transform().SetPosition(
          {wall ? (i % 2 ? 8.0f : -8.0f) : Random::Range(-4.0f, 4.0f), 0.5f, z});
      auto& box = object.AddComponent<BoxCollider>();
      box.size = wall ? Vec3{1, 2, 4} : Vec3{3, 2, 0.5f};
      box.isTrigger = !wall;
    } else if (i < size.colliders) {
      object.transform().SetPosition({Random::Range(-4.0f, 4.0f), 0.5f, z});
      auto& body = object.AddComponent<Rigidbody>();
      body.useGravity = false;
      body.velocity = {0, 0, Random::Range(5.0f, 15.0f)};
      object.AddComponent<SphereCollider>().radius = 0.5f;
      object.AddComponent<Looper>(length);
    } else {
      object.transform().SetPosition({Random::Range(-20.0f, 20.0f), 0, z});
    }
  }
}

void StartRoutinesAndTweens(World& world, const WorldSize& size) {
  std::vector<Spinner*> spinners = world.FindObjectsOfType<Spinner>();
  // Scenery objects follow the colliders; the routines and tweens go to them.
  auto scenery = spinners.begin() + size.colliders;
  for (int i = 0; i < size.routines; ++i, ++scenery) (*scenery)->StartRoutine((*scenery)->Pulse());
  for (int i = 0; i < size.tweens; ++i, ++scenery)
    DOLocalMoveY((*scenery)->transform(), 2.0f, 0.5f + 0.01f * static_cast<float>(i % 50))
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
}

void BM_Frame(benchmark::State& state) {
  const WorldSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                       static_cast<int>(state.range(2)), static_cast<int>(state.range(3)),
                       static_cast<int>(state.range(4))};
  World world;
  Populate(world, size);
  StartRoutinesAndTweens(world, size);
  // One frame per physics step, after the Starts of the first frame are out of the way.
  const float frame = world.time().fixedDeltaTime;
  for (int i = 0; i < 10; ++i) world.Step(frame);
  for (auto _ : state) world.Step(frame);
  state.counters["objects"] = static_cast<double>(world.objectCount());
  state.counters["routines"] = static_cast<double>(world.routineCount());
  state.counters["tweens"] = world.Module<Tweens>().ActiveCount();
  state.counters["colliders"] = static_cast<double>(world.Module<Physics>().colliderCount());
  state.counters["bodies"] = static_cast<double>(world.Module<Physics>().bodyCount());
  // Components each pass calls: only those with something to do in it.
  state.counters["updates"] = static_cast<double>(world.passSize(World::Pass::Update));
  state.counters["fixed_updates"] = static_cast<double>(world.passSize(World::Pass::FixedUpdate));
  state.counters["late_updates"] = static_cast<double>(world.passSize(World::Pass::LateUpdate));
}

// objects, colliders, moving bodies, routines, tweens
BENCHMARK(BM_Frame)
    ->Args({2000, 500, 50, 50, 100})
    ->Args({8000, 2000, 200, 200, 400})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    // The quickest repetition beside the median: on a busy machine it shows the cost with the
    // least interference from other programs.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                          return *std::min_element(v.begin(), v.end());
                        })
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
