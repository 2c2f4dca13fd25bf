// The runner level's frames and restarts as the engine sees them, on the real runner scene at
// course level 20 on a curved course (see support/runner_level.h):
// - BM_RunnerFrameAllocations counts the heap allocations of every steady-state headless frame
//   of a running course (a counting allocator replaces the program's operator new) and times the
//   frames; with DR_ALLOCATION_SITES=1 it also prints the call stacks of those allocations, the
//   most frequent first, to find where a frame allocates. The steady state is every frame of a
//   run from three seconds after the touch that starts it until the card reaches the end zone:
//   the level's load (scene, course, scenery and card looks built), the moment before the touch
//   and the run's first three seconds are its warm-up, and so are the restarts between runs; the
//   frame in which the card reaches the end zone begins the end of the level and is reported
//   apart. The target is no allocation in any steady-state frame;
// - BM_LevelRestart times a level restart: the frames from asking for the runner scene again to
//   the new course standing, i.e. the old scene unloaded, the new one built and its course
//   generated, in processor time of the game's thread (its logic, with the system's work on the
//   files of the saves made on the way) and in wall time (which adds the waits for the disk). The
//   data folder is a temporary one: TMPDIR=/dev/shm keeps the disk out of the figures.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "runner/card/card_controller.h"
#include "runner/course/course_controller.h"
#include "support/frame_times.h"
#include "support/runner_level.h"

namespace {

std::atomic<long> g_allocations{0};

// The call stacks of the allocations made inside frames, kept in fixed storage: recording one
// must not allocate itself.
constexpr int kSiteDepth = 14;
constexpr std::size_t kMostSites = 60000;
struct Site {
  std::array<void*, kSiteDepth> frames{};
  int depth = 0;
};
std::array<Site, kMostSites> g_sites;
std::size_t g_siteCount = 0;
bool g_recordSites = false;
thread_local bool t_recording = false;

void RecordSite() {
  if (!g_recordSites || t_recording || g_siteCount == kMostSites) return;
  t_recording = true;
  Site& site = g_sites[g_siteCount++];
  site.depth = backtrace(site.frames.data(), kSiteDepth);
  t_recording = false;
}

void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  RecordSite();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  RecordSite();
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;
using deckrunner::bench::FrameTimes;
using deckrunner::bench::RunnerLevel;

// Processor time of this thread in seconds: the logic's own cost, with the system's work on its
// behalf (the files of the saves) but without the waits for the disk.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct AllocationSummary {
  long frames = 0;
  long framesAllocating = 0;
  long allocations = 0;
  long most = 0;
  // The frames in which the card reached the end zone: the end of the level begins there, so
  // they are not frames of a running course; shown beside the figure, not in it.
  long endFrames = 0;
  long endAllocations = 0;
};
std::vector<AllocationSummary> g_allocationRuns;
bool g_printSites = false;

// Prints each distinct call stack recorded in the frames with how often it allocated, the most
// frequent first (addresses as the program's symbols and offsets, for addr2line).
void PrintSites() {
  std::vector<std::pair<long, std::size_t>> distinct;  // count, first site
  std::vector<bool> counted(g_siteCount, false);
  for (std::size_t i = 0; i < g_siteCount; ++i) {
    if (counted[i]) continue;
    long count = 0;
    for (std::size_t j = i; j < g_siteCount; ++j) {
      if (counted[j] || g_sites[j].depth != g_sites[i].depth ||
          g_sites[j].frames != g_sites[i].frames)
        continue;
      counted[j] = true;
      ++count;
    }
    distinct.emplace_back(count, i);
  }
  std::sort(distinct.begin(), distinct.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [count, first] : distinct) {
    std::printf("--- %ld allocations from:\n", count);
    std::fflush(stdout);
    // The first two frames are the recorder and the counting allocator.
    const Site& site = g_sites[first];
    if (site.depth > 2) backtrace_symbols_fd(site.frames.data() + 2, site.depth - 2, STDOUT_FILENO);
  }
}
std::vector<FrameTimes> g_restarts;

void BM_RunnerFrameAllocations(benchmark::State& state) {
  RunnerLevel level;
  std::string error;
  if (!level.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  AllocationSummary summary;
  FrameTimes times;
  for (auto _ : state) {
    if (!level.Running()) {
      // A new run is not a frame of a running course.
      if (!level.Restart(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    const long before = g_allocations.load(std::memory_order_relaxed);
    const std::size_t sitesBefore = g_siteCount;
    const auto start = Clock::now();
    g_recordSites = g_printSites;
    level.world().Step(RunnerLevel::kFrameTime);
    g_recordSites = false;
    const std::chrono::duration<double> took = Clock::now() - start;
    const long made = g_allocations.load(std::memory_order_relaxed) - before;
    deckrunner::bench::ApplyRequestedResolutionHeadless(level.world());
    state.SetIterationTime(took.count());
    times.Add(took.count() * 1000);
    if (!level.Running()) {
      ++summary.endFrames;
      summary.endAllocations += made;
      g_siteCount = sitesBefore;
      continue;
    }
    ++summary.frames;
    summary.allocations += made;
    summary.most = std::max(summary.most, made);
    if (made > 0) ++summary.framesAllocating;
  }
  g_allocationRuns.push_back(summary);
  state.counters["allocations_per_frame"] =
      static_cast<double>(summary.allocations) / static_cast<double>(summary.frames);
  state.counters["frames_allocating"] = static_cast<double>(summary.framesAllocating);
  state.counters["most_in_a_frame"] = static_cast<double>(summary.most);
  state.counters["median_ms"] = times.Median();
}
BENCHMARK(BM_RunnerFrameAllocations)
    ->DenseRange(1, 3)
    ->ArgName("repetition")
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_LevelRestart(benchmark::State& state) {
  RunnerLevel level;
  std::string error;
  if (!level.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  FrameTimes restarts, walls;
  long frames = 0;
  for (auto _ : state) {
    deckrunner::GameManager* game = deckrunner::GameManager::instance.get();
    if (!game) {
      state.SkipWithError("there is no game manager");
      return;
    }
    game->RestartLevelLanguage();
    double took = 0, wall = 0;
    // The scene is built again in the first frame; the course stands some frames later.
    for (int frame = 0; frame < 600; ++frame) {
      const auto start = Clock::now();
      const double cpuStart = ThreadSeconds();
      level.world().Step(RunnerLevel::kFrameTime);
      took += ThreadSeconds() - cpuStart;
      wall += std::chrono::duration<double>(Clock::now() - start).count();
      deckrunner::bench::ApplyRequestedResolutionHeadless(level.world());
      ++frames;
      const deckrunner::CardController* card = deckrunner::CardController::instance.get();
      if (frame > 0 && card && card->IsCourseLoaded() && deckrunner::CourseController::instance)
        break;
    }
    const deckrunner::CardController* card = deckrunner::CardController::instance.get();
    if (!card || !card->IsCourseLoaded()) {
      state.SkipWithError("the restarted level never loaded its course");
      return;
    }
    if (card->courseLevel != RunnerLevel::kCourseLevel) {
      state.SkipWithError("the restarted level is not at course level 20");
      return;
    }
    state.SetIterationTime(took);
    restarts.Add(took * 1000);
    walls.Add(wall * 1000);
  }
  g_restarts.push_back(restarts);
  g_restarts.push_back(walls);
  state.counters["median_ms"] = restarts.Median();
  state.counters["wall_median_ms"] = walls.Median();
  state.counters["frames_per_restart"] =
      static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(level.world().objectCount());
}
BENCHMARK(BM_LevelRestart)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const char* sites = std::getenv("DR_ALLOCATION_SITES");
  g_printSites = sites && std::string(sites) == "1";
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_allocationRuns.empty()) {
    AllocationSummary all;
    for (const AllocationSummary& run : g_allocationRuns) {
      all.frames += run.frames;
      all.framesAllocating += run.framesAllocating;
      all.allocations += run.allocations;
      all.most = std::max(all.most, run.most);
      all.endFrames += run.endFrames;
      all.endAllocations += run.endAllocations;
    }
    std::printf(
        "runner frame allocations in the steady state of a run: %.3f per frame, %ld of %ld "
        "frames allocate, at most %ld in a frame (target: no frame allocates)\n",
        static_cast<double>(all.allocations) / static_cast<double>(all.frames),
        all.framesAllocating, all.frames, all.most);
    std::printf(
        "not counted: the %ld frames in which the card reached the end zone and the end of the "
        "level began, with %ld allocations\n",
        all.endFrames, all.endAllocations);
    if (g_printSites) PrintSites();
  }
  if (!g_restarts.empty())
    std::printf(
        "level restart: %.3f ms of processor time, median of %zu restarts (target 5 ms); %.3f ms "
        "of wall time\n",
        g_restarts[0].Median(), g_restarts[0].count(), g_restarts[1].Median());
  return 0;
}
