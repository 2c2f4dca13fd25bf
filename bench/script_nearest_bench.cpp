#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"
#include "platform/script/nearest.h"
#include "platform/script/script.h"

namespace {

using namespace engine;

// An object tree of about the size of a runner scene: 40 parents with 12 children each.
void BuildTree(World& world) {
  for (int p = 0; p < 40; ++p) {
    GameObject& parent = world.CreateObject("Panel " + std::to_string(p));
    for (int c = 0; c < 12; ++c)
      world.CreateObject("Button " + std::to_string(c), &parent.transform());
  }
}

// The suggestion for a tap on a mistyped path of `length` bytes, as the script player makes it.
void BM_NearestObjectPaths(benchmark::State& state) {
  World world;
  BuildTree(world);
  const std::string wanted = "Panel 7/Buton 3" + std::string(state.range(0), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(NearestObjectPaths(world, wanted));
}
BENCHMARK(BM_NearestObjectPaths)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A script whose single line is an unknown command of `length` bytes.
void BM_UnknownCommand(benchmark::State& state) {
  const std::string text = "wiat" + std::string(state.range(0), 'w');
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(ParseScript(text, "huge.script", error));
}
BENCHMARK(BM_UnknownCommand)->Arg(0)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
