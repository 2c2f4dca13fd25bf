// Start-up cost of the card catalogue: reading and checking the content files, and making every
// card level's look on top (its pictures are painted only when first read); what painting every
// picture of every level costs, as showing each card once would; and the texture memory that
// showing every level's card once at rest asks of the renderer, with the face drawn as one
// picture beside the same cards drawn layer by layer.
#include <benchmark/benchmark.h>

#include <set>

#include "cards/card_content_loader.h"
#include "cards/looks/card_slots.h"
#include "platform/render/material.h"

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

// What the renderer draws at rest: nothing animated.
bool Plain(const engine::Material& m) {
  return m.GetFloat("_OverlayBlend", 0) <= 0 && m.GetFloat("_Glow", 0) <= 0 &&
         !m.HasProperty("_ShineLocation");
}

// Bytes of the textures a renderer holds for these pictures, with their smaller levels (a third
// more), each counted once however many cards show it.
double TextureMegabytes(const std::set<const engine::Texture*>& textures) {
  double bytes = 0;
  for (const engine::Texture* t : textures) bytes += 4.0 * t->width * t->height * 4 / 3;
  return bytes / (1024 * 1024);
}

// Every level's card shown once at rest: the pictures its face is drawn from, and the bytes of
// them the processor still holds afterwards (the renderer drops what it has uploaded).
void ShowEveryLevelOnce(benchmark::State& state) {
  std::set<const engine::Texture*> layered, flat;
  double heldMegabytes = 0;
  for (auto _ : state) {
    auto load = deckrunner::LoadCardCatalogue(DR_ASSETS_DIR);
    layered.clear();
    flat.clear();
    std::vector<engine::TexturePtr> uploaded;
    for (const auto& list : load.catalogue->androidCardsDataList)
      for (const auto& card : list.cardsData)
        for (const auto& level : card->cardLevelData) {
          const deckrunner::MaterialList& slots = level.levelMaterials;
          for (std::size_t s = 0; s < slots.size(); ++s) {
            layered.insert(slots[s]->mainTexture.get());
            if (s == deckrunner::card_slots::kBack) flat.insert(slots[s]->mainTexture.get());
          }
          const auto face = slots[deckrunner::card_slots::kBackground]->flattener->Flatten(
              slots, deckrunner::card_slots::kBackground, slots.size(), &Plain);
          if (face.material) {
            flat.insert(face.material->mainTexture.get());
            uploaded.push_back(face.material->mainTexture);
          }
        }
    for (const engine::TexturePtr& t : uploaded) {
      static_cast<void>(t->pixels.size());
      t->pixels.Release();
    }
    heldMegabytes = 0;
    std::set<const engine::Texture*> all(layered);
    all.insert(flat.begin(), flat.end());
    for (const engine::Texture* t : all)
      if (t->pixels.painted())
        heldMegabytes += static_cast<double>(t->pixels.size()) / (1024 * 1024);
  }
  state.counters["layered_texture_MB"] = TextureMegabytes(layered);
  state.counters["flat_texture_MB"] = TextureMegabytes(flat);
  state.counters["held_on_cpu_MB"] = heldMegabytes;
}
BENCHMARK(ShowEveryLevelOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
