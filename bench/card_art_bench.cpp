// Start-up cost of the card catalogue: reading and checking the content files, and making every
// card level's look on top (its pictures are painted only when first read); and what painting
// every picture of every level costs, as showing each card once would.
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

void PaintEveryLevel(benchmark::State& state) {
  for (auto _ : state) {
    auto load = deckrunner::LoadCardCatalogue(DR_ASSETS_DIR);
    std::size_t bytes = 0;
    for (const auto& list : load.catalogue->androidCardsDataList)
      for (const auto& card : list.cardsData)
        for (const auto& level : card->cardLevelData) {
          for (const auto& m : level.levelMaterials)
            if (m && m->mainTexture) bytes += m->mainTexture->pixels.size();
          if (level.cardTexture) bytes += level.cardTexture->pixels.size();
        }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(PaintEveryLevel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
