// Start-up cost of the card catalogue: reading and checking the content files, and painting the
// art of every card level on top.
#include <benchmark/benchmark.h>

#include "cards/card_content_loader.h"

namespace {

void ReadCatalogue(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        deckrunner::ReadCardCatalogue(std::filesystem::path(DR_ASSETS_DIR) / "cards"));
}
BENCHMARK(ReadCatalogue)->Unit(benchmark::kMillisecond);

void LoadAndPaintCatalogue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(deckrunner::LoadCardCatalogue(DR_ASSETS_DIR));
}
BENCHMARK(LoadAndPaintCatalogue)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
