// One frame of a running runner level: the real runner scene at course level 20 on a curved
// course, started by a touch and warmed up for a few seconds, then single world steps of 1/60 s
// (component updates, routines, tweens, physics) while the card runs down the course. A run
// that reaches its end zone is replaced by a new one, outside the measured frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/tween/tweens.h"
#include "support/frame_times.h"
#include "support/runner_level.h"

namespace {

using Clock = std::chrono::steady_clock;
using deckrunner::bench::FrameTimes;
using deckrunner::bench::RunnerLevel;

std::vector<FrameTimes> g_repetitions;

void BM_RunnerFrame(benchmark::State& state) {
  RunnerLevel level;
  std::string error;
  if (!level.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  FrameTimes times;
  int runs = 1;
  for (auto _ : state) {
    if (!level.Running()) {
      if (!level.Restart(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      ++runs;
    }
    const auto start = Clock::now();
    level.world().Step(RunnerLevel::kFrameTime);
    const std::chrono::duration<double> took = Clock::now() - start;
    deckrunner::bench::ApplyRequestedResolutionHeadless(level.world());
    state.SetIterationTime(took.count());
    times.Add(took.count() * 1000);
  }
  g_repetitions.push_back(times);
  state.counters["median_ms"] = times.Median();
  state.counters["p99_ms"] = times.Percentile(0.99);
  state.counters["max_ms"] = times.Percentile(1);
  state.counters["runs"] = runs;
  engine::World& world = level.world();
  state.counters["objects"] = static_cast<double>(world.objectCount());
  state.counters["colliders"] =
      static_cast<double>(world.Module<engine::Physics>().colliderCount());
  state.counters["tweens"] = world.Module<engine::Tweens>().ActiveCount();
}
// 3,000 frames are 50 s of play: about two courses after their warm-ups.
// Repetitions are separate instances: one that fails leaves the others' figures standing.
BENCHMARK(BM_RunnerFrame)
    ->DenseRange(1, 5)
    ->ArgName("repetition")
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_repetitions.empty()) {
    const FrameTimes::Summary s = FrameTimes::Summarise(g_repetitions);
    std::printf(
        "runner frame: %.3f ms median, %.3f ms 99th percentile (medians of %zu repetitions; "
        "targets 0.3 ms and 1 ms)\n",
        s.median, s.p99, g_repetitions.size());
  }
  return 0;
}
