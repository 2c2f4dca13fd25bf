// Cost of unloading a scene: the frame that replaces a scene of N objects, each running a routine,
// by an empty one. The objects stand as a course's do: a few roots, one of them holding most of the
// rest as direct children (the course's pieces), each piece with two children of its own; a
// quarter of the pieces carry a trigger collider. Linear unloading keeps 16,000 objects under
// 10 ms and the cost per object the same at every size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// A course piece's everyday routine: wait a little, do a little.
class Waiter : public Component {
 public:
  void Start() override { StartRoutine(Wait()); }
  Routine Wait() {
    for (;;) {
      co_await WaitSeconds{0.5f};
      ++beats;
    }
  }
  long beats = 0;
};

void BuildCourse(World& world, int objects) {
  GameObject& course = world.CreateObject("Course");
  course.AddComponent<Waiter>();
  world.CreateObject("Scenery").AddComponent<Waiter>();
  world.CreateObject("Camera").AddComponent<Waiter>();
  const int pieces = (objects - 1) / 3;
  for (int i = 0; i < pieces; ++i) {
    GameObject& piece = world.CreateObject("Piece " + std::to_string(i), &course.transform());
    piece.transform().SetLocalPosition({0, 0, static_cast<float>(i)});
    piece.AddComponent<Waiter>();
    if (i % 4 == 0) piece.AddComponent<BoxCollider>().isTrigger = true;
    for (int k = 0; k < 2; ++k)
      world.CreateObject("Part", &piece.transform()).AddComponent<Waiter>();
  }
}

void BM_SceneUnload(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  World world;
  world.RegisterScene("Course", [objects](World& w) { BuildCourse(w, objects); });
  world.RegisterScene("Empty", [](World&) {});
  std::size_t routines = 0, built = 0;
  for (auto _ : state) {
    world.LoadScene("Course");
    // The scene is built at the end of one frame and its Starts run in the next.
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    routines = world.routineCount();
    built = world.objectCount();
    world.LoadScene("Empty");
    const auto start = Clock::now();
    world.Step(1.0f / 60);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (world.objectCount() != 0) {
      state.SkipWithError("objects are left after the unload");
      return;
    }
  }
  state.counters["objects"] = static_cast<double>(built);
  state.counters["routines"] = static_cast<double>(routines);
}
BENCHMARK(BM_SceneUnload)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
