// The collection album of the runner scene's menu on a collection of every card (the classic
// progression, a page per character): opening the album and turning one of its pages, each
// measured as the call a tap makes, the frame after it and the reading of the pictures it shows
// (what the renderer does; nothing draws here). Card art is painted when it is first read, so the
// first open and the first visit of each page are reported beside the later ones, with the
// resident memory the card art takes once every page of every card type has been shown (the
// first repetition's figure counts: later ones reuse memory the first gave back).
//
// BM_Album turns to a new page in every frame, faster than any finger: what a page shows is
// painted in the frame that shows it. BM_AlbumPaced leaves the menu a second before the first
// open and turns a page every 0.4 s, as a player does, and times every frame: the album paints
// the pages beside the one on show in those frames, within a small budget each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "collection/album/collection_deck.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "support/frame_times.h"
#include "support/runner_level.h"

namespace {

using Clock = std::chrono::steady_clock;
using deckrunner::CollectionDeck;
using deckrunner::bench::FrameTimes;
using deckrunner::bench::RunnerLevel;

// Card types the album has a tab for.
constexpr int kPageTypes = 3;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void OwnEveryCard() {
  deckrunner::SaveManager* save = deckrunner::SaveManager::instance.get();
  if (!save) return;
  deckrunner::SavedCards& cards = save->activeSave.savedCards;
  for (auto* list : {&cards.savedBasketballCards, &cards.savedPokemonCards,
                     &cards.savedMonsterCards, &cards.savedLinearCards})
    for (deckrunner::CardVariables& record : *list) {
      for (std::size_t level = 0; level < record.cardsUnlocked.size(); ++level)
        record.cardsUnlocked[level] = true;
      for (int& amount : record.cardAmount) amount = std::max(amount, 1);
    }
}

// What the renderer does with a page the first time it draws it: it reads the pictures of every
// card on show, which paints the card art that has not been painted yet. Headless nothing draws,
// so the benchmark reads them itself.
void ReadShownArt(const CollectionDeck& deck) {
  const engine::GameObject* page = deck.characterPage.get();
  if (!page || !deck.isOpen) return;
  std::size_t bytes = 0;
  for (const engine::MeshRenderer* renderer : page->GetComponentsInChildren<engine::MeshRenderer>())
    for (const engine::MaterialPtr& material : renderer->materials) {
      if (!material) continue;
      if (material->mainTexture) bytes += material->mainTexture->pixels.size();
      for (const auto& [key, texture] : material->textures())
        if (texture) bytes += texture->pixels.size();
    }
  benchmark::DoNotOptimize(bytes);
}

// The album's call, the frame after it and the drawing of what it shows, in milliseconds.
template <class Call>
double Timed(RunnerLevel& level, Call call) {
  const auto start = Clock::now();
  call();
  level.world().Step(RunnerLevel::kFrameTime);
  if (const CollectionDeck* deck = CollectionDeck::instance.get()) ReadShownArt(*deck);
  const std::chrono::duration<double, std::milli> took = Clock::now() - start;
  deckrunner::bench::ApplyRequestedResolutionHeadless(level.world());
  return took.count();
}

// The runner scene's menu with every card owned and the album's character pages of every card
// type (rather than the pages of the runner card's levels only); nothing, with the benchmark
// skipped, when it cannot be had.
CollectionDeck* MenuWithEveryCardOwned(RunnerLevel& level, benchmark::State& state) {
  level.SetGameSettings({{"linear_progression", "false"}});
  std::string error;
  if (!level.OpenMenu(error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  OwnEveryCard();
  CollectionDeck* deck = CollectionDeck::instance.get();
  if (!deck) state.SkipWithError("the runner scene has no album");
  return deck;
}

struct AlbumFigures {
  double firstOpen = 0;
  FrameTimes opens;
  FrameTimes firstPageVisits;
  FrameTimes pageTurns;
  double artMiB = 0;
  int pages = 0;
};
std::vector<AlbumFigures> g_runs;

void BM_Album(benchmark::State& state) {
  RunnerLevel level;
  CollectionDeck* deck = MenuWithEveryCardOwned(level, state);
  if (!deck) return;
  AlbumFigures figures;
  const double before = ResidentMiB();
  for (auto _ : state) {
    figures.firstOpen = Timed(level, [deck] { deck->OpenCollectionButton(); });
    // Every page of every type once: each shows card art for the first time.
    for (int type = 0; type < kPageTypes; ++type) {
      figures.firstPageVisits.Add(
          Timed(level, [deck, type] { deck->ChangeCardCategory(type, 0); }));
      ++figures.pages;
      for (int last = -1; deck->pageNumber != last && deck->pageNumber < deck->MaxPage();) {
        last = deck->pageNumber;
        figures.firstPageVisits.Add(Timed(level, [deck] { deck->FlippingPage(true); }));
        ++figures.pages;
      }
    }
    figures.artMiB = ResidentMiB() - before;
    // Once everything is painted: page turns back and forth, and the album closed and opened.
    deck->ChangeCardCategory(0, 0);
    level.RunFor(0.5f);
    for (int turn = 0; turn < 60; ++turn) {
      const bool forward = turn % 2 == 0;
      figures.pageTurns.Add(Timed(level, [deck, forward] { deck->FlippingPage(forward); }));
    }
    for (int i = 0; i < 20; ++i) {
      Timed(level, [deck] { deck->CloseCollectionButton(); });
      level.RunFor(0.5f);
      figures.opens.Add(Timed(level, [deck] { deck->OpenCollectionButton(); }));
      level.RunFor(0.5f);
    }
    state.SetIterationTime(figures.firstOpen / 1000);
  }
  state.counters["first_open_ms"] = figures.firstOpen;
  state.counters["open_ms"] = figures.opens.Median();
  state.counters["first_page_ms"] = figures.firstPageVisits.Median();
  state.counters["first_page_max_ms"] = figures.firstPageVisits.Percentile(1);
  state.counters["page_turn_ms"] = figures.pageTurns.Median();
  state.counters["page_turn_max_ms"] = figures.pageTurns.Percentile(1);
  state.counters["art_MiB"] = figures.artMiB;
  state.counters["pages"] = figures.pages;
  g_runs.push_back(figures);
}
// Each repetition is a fresh launch, so that its first open and first pages paint again.
BENCHMARK(BM_Album)
    ->DenseRange(1, 3)
    ->ArgName("repetition")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Frames between two taps of a player turning pages.
constexpr int kFramesBetweenTaps = 24;
// Frames in the menu before the album is first opened.
constexpr int kMenuFrames = 60;

struct PacedFigures {
  double firstOpen = 0;
  FrameTimes firstPageVisits;
  // Every frame of the repetition: the taps and the frames between them.
  FrameTimes frames;
  double artMiB = 0;
};
std::vector<PacedFigures> g_pacedRuns;

void BM_AlbumPaced(benchmark::State& state) {
  RunnerLevel level;
  CollectionDeck* deck = MenuWithEveryCardOwned(level, state);
  if (!deck) return;
  PacedFigures figures;
  const double before = ResidentMiB();
  auto idle = [&](int frames) {
    for (int i = 0; i < frames; ++i) figures.frames.Add(Timed(level, [] {}));
  };
  auto tap = [&](auto call) {
    idle(kFramesBetweenTaps);
    const double took = Timed(level, call);
    figures.frames.Add(took);
    return took;
  };
  for (auto _ : state) {
    idle(kMenuFrames);
    figures.firstOpen = Timed(level, [deck] { deck->OpenCollectionButton(); });
    figures.frames.Add(figures.firstOpen);
    for (int type = 0; type < kPageTypes; ++type) {
      figures.firstPageVisits.Add(tap([deck, type] { deck->ChangeCardCategory(type, 0); }));
      for (int last = -1; deck->pageNumber != last && deck->pageNumber < deck->MaxPage();) {
        last = deck->pageNumber;
        figures.firstPageVisits.Add(tap([deck] { deck->FlippingPage(true); }));
      }
    }
    figures.artMiB = ResidentMiB() - before;
    state.SetIterationTime(figures.firstOpen / 1000);
  }
  state.counters["first_open_ms"] = figures.firstOpen;
  state.counters["first_page_ms"] = figures.firstPageVisits.Median();
  state.counters["first_page_max_ms"] = figures.firstPageVisits.Percentile(1);
  state.counters["frame_max_ms"] = figures.frames.Percentile(1);
  state.counters["art_MiB"] = figures.artMiB;
  g_pacedRuns.push_back(figures);
}
BENCHMARK(BM_AlbumPaced)
    ->DenseRange(1, 3)
    ->ArgName("repetition")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ReportConsecutive() {
  FrameTimes firstOpens, opens, firstPages, turns, art;
  for (const AlbumFigures& run : g_runs) {
    firstOpens.Add(run.firstOpen);
    opens.Add(run.opens.Median());
    firstPages.Add(run.firstPageVisits.Median());
    turns.Add(run.pageTurns.Median());
    art.Add(run.artMiB);
  }
  std::printf(
      "album: open %.2f ms (first of a launch %.2f ms), page turn %.2f ms (first visit of a page "
      "%.2f ms), card art of every page %.1f MiB resident (medians of %zu launches; target 4 ms "
      "each)\n",
      opens.Median(), firstOpens.Median(), turns.Median(), firstPages.Median(), art.Median(),
      g_runs.size());
}

void ReportPaced() {
  FrameTimes opens, pages, pageMax, frameMax, art;
  for (const PacedFigures& run : g_pacedRuns) {
    opens.Add(run.firstOpen);
    pages.Add(run.firstPageVisits.Median());
    pageMax.Add(run.firstPageVisits.Percentile(1));
    frameMax.Add(run.frames.Percentile(1));
    art.Add(run.artMiB);
  }
  std::printf(
      "album at a player's pace: first open %.2f ms, first visit of a page %.2f ms (at most "
      "%.2f ms), slowest frame %.2f ms, card art %.1f MiB resident (medians of %zu launches)\n",
      opens.Median(), pages.Median(), pageMax.Median(), frameMax.Median(), art.Median(),
      g_pacedRuns.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_runs.empty()) ReportConsecutive();
  if (!g_pacedRuns.empty()) ReportPaced();
  return 0;
}
