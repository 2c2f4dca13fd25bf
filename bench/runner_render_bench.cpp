// The window frame of a running runner level on the renderer at 540x960 with vsync off, beside
// the bare loop that only clears and presents, in the same run. The level is the one of
// dr_bench_runner_frame_bench (course level 20, curved, started by a touch and warmed up); each
// measured frame is a world step of 1/60 s, the drawing, the copy to the window and a finish, so
// the software renderer's queued work is counted where it is caused. A second case draws the same
// level with 50 of the catalogue's cards in view before the camera. Without a display the
// program uses SDL's offscreen driver; run it under `xvfb-run -a -s "-screen 0 540x960x24"`.
// With DR_RENDER_BENCH_SHOTS=DIR the last frame of each case's first repetition is saved there as
// a PNG (runner.png, cards.png): the level is seeded and stepped at a fixed rate, so two builds'
// pictures show the same moment and can be compared pixel by pixel. `cpu_ms` is the processor
// time of all the program's threads per measured frame (the world step, the drawing and the
// software renderer's threads), which a busy machine changes less than the frame's time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_content_loader.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/render_target.h"
#include "platform/sdl/sdl_window.h"
#include "support/frame_times.h"
#include "support/runner_level.h"

namespace {

using Clock = std::chrono::steady_clock;
using deckrunner::bench::FrameTimes;
using deckrunner::bench::RunnerLevel;

constexpr int kCardsInView = 50;

std::vector<FrameTimes> g_runner;
std::vector<FrameTimes> g_cards;
std::vector<FrameTimes> g_bare;

std::unique_ptr<engine::SdlWindow> OpenWindow(benchmark::State& state) {
  std::string error;
  auto window = engine::SdlWindow::Open("Deckrunner runner render benchmark", {540, 960}, error);
  if (!window) {
    state.SkipWithError(("cannot open a window: " + error).c_str());
    return nullptr;
  }
  window->SetVsync(false);
  return window;
}

// One frame after the world step as the window backend draws it: a render size the game asks
// for, the drawing, the copy to the window, the swap, and a finish.
class WindowFrame {
 public:
  explicit WindowFrame(engine::SdlWindow& window) : window_(window) {}
  bool Start(engine::World& world, std::string& error) {
    if (!renderer_.error().empty()) {
      error = renderer_.error();
      return false;
    }
    const engine::PixelSize size = window_.drawableSize();
    target_.Resize(size);
    world.Module<engine::Input>().SetScreenSize(size.width, size.height);
    return true;
  }
  void Draw(engine::World& world) {
    engine::Screen& screen = world.Module<engine::Screen>();
    if (screen.resolutionChanged()) {
      screen.ClearResolutionChanged();
      if (const auto& r = screen.requestedResolution()) {
        target_.Resize({r->width, r->height});
        world.Module<engine::Input>().SetScreenSize(r->width, r->height);
      }
    }
    target_.Bind();
    renderer_.Draw(world, target_.size());
    target_.PresentTo(window_.drawableSize());
    window_.Present();
    glFinish();
  }
  const engine::FrameRenderer& renderer() const { return renderer_; }
  // Saves the last drawn frame as a PNG; says why on standard error when it cannot.
  void Save(const std::filesystem::path& file) const {
    std::string error;
    if (!engine::WritePng(file, target_.size().width, target_.size().height, target_.ReadPixels(),
                          error))
      std::fprintf(stderr, "cannot save %s: %s\n", file.string().c_str(), error.c_str());
  }

 private:
  engine::SdlWindow& window_;
  engine::FrameRenderer renderer_;
  engine::RenderTarget target_;
};

// The processor time of every thread of the program so far, the software renderer's included:
// on a busy machine a frame's time depends on the other programs, its work does not.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Puts `count` cards of the catalogue (different characters and levels) in a grid before the
// main camera, as its children, so they stay in view while the card runs.
bool ShowCards(engine::World& world, const deckrunner::CardCatalogue& catalogue, int count) {
  engine::Camera* camera = nullptr;
  for (engine::Camera* c : world.FindObjectsOfType<engine::Camera>())
    if (c->gameObject().CompareTag("MainCamera")) camera = c;
  if (!camera) return false;
  std::vector<const deckrunner::CardLevelData*> levels;
  for (const auto& list : catalogue.androidCardsDataList)
    for (const auto& card : list.cardsData)
      for (const auto& level : card->cardLevelData) levels.push_back(&level);
  const int columns = 5, rows = (count + columns - 1) / columns;
  const float distance = 14;
  const float viewHeight = 2 * distance * std::tan(camera->fieldOfView * 0.5f * engine::kDeg2Rad);
  const float cellHeight = viewHeight * 0.9f / static_cast<float>(rows);
  const float scale = cellHeight / 1.6f;
  for (int i = 0; i < count; ++i) {
    const auto& level = *levels[static_cast<std::size_t>(i * 7) % levels.size()];
    engine::GameObject& card = level.cardModel(world, &camera->transform());
    const float x = (static_cast<float>(i % columns) - (columns - 1) * 0.5f) * 1.2f * scale;
    const float y =
        (static_cast<float>(i / columns) - static_cast<float>(rows - 1) * 0.5f) * cellHeight;
    card.transform().SetLocalPosition({x, y, distance});
    card.transform().SetLocalRotation(engine::Quat{});
    card.transform().SetLocalScale({scale, scale, scale});
  }
  return true;
}

// Frames of the running level; with `cards`, that many cards of the catalogue in view.
void RunnerFrames(benchmark::State& state, int cards) {
  auto window = OpenWindow(state);
  if (!window) return;
  WindowFrame frame(*window);
  RunnerLevel level([&frame](engine::World& world) { frame.Draw(world); });
  std::string error;
  if (!frame.Start(level.world(), error) || !level.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  deckrunner::CardCatalogueLoad catalogue;
  if (cards > 0) {
    catalogue = deckrunner::LoadCardCatalogue(DR_ASSETS_DIR);
    if (!catalogue || !ShowCards(level.world(), *catalogue.catalogue, cards)) {
      state.SkipWithError("cannot put the cards in view");
      return;
    }
  }
  FrameTimes times;
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    if (!level.Running()) {
      if (!level.Restart(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      if (cards > 0) ShowCards(level.world(), *catalogue.catalogue, cards);
    }
    const auto start = Clock::now();
    level.world().Step(RunnerLevel::kFrameTime);
    frame.Draw(level.world());
    const std::chrono::duration<double> took = Clock::now() - start;
    state.SetIterationTime(took.count());
    times.Add(took.count() * 1000);
  }
  std::vector<FrameTimes>& cases = cards > 0 ? g_cards : g_runner;
  if (const char* shots = std::getenv("DR_RENDER_BENCH_SHOTS"); shots && cases.empty())
    frame.Save(std::filesystem::path(shots) / (cards > 0 ? "cards.png" : "runner.png"));
  cases.push_back(times);
  state.counters["median_ms"] = times.Median();
  state.counters["p99_ms"] = times.Percentile(0.99);
  state.counters["cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(times.count());
  state.counters["draw_calls"] = frame.renderer().stats().drawCalls;
  state.counters["triangles"] = frame.renderer().stats().triangles;
  state.counters["culled"] = frame.renderer().stats().culled;
  state.counters["batches"] = frame.renderer().stats().batches;
  state.counters["ui_items"] = frame.renderer().stats().uiItems;
}

void BM_RunnerWindowFrame(benchmark::State& state) {
  RunnerFrames(state, 0);
}
// Repetitions are separate instances: one that fails leaves the others' figures standing.
BENCHMARK(BM_RunnerWindowFrame)
    ->DenseRange(1, 3)
    ->ArgName("repetition")
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RunnerWindowFrameWithCards(benchmark::State& state) {
  RunnerFrames(state, kCardsInView);
}
BENCHMARK(BM_RunnerWindowFrameWithCards)
    ->DenseRange(1, 3)
    ->ArgName("repetition")
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareFrame(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (!window) return;
  auto frame = [&] {
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Present();
    glFinish();
  };
  for (int i = 0; i < 30; ++i) frame();
  FrameTimes times;
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    const std::chrono::duration<double> took = Clock::now() - start;
    state.SetIterationTime(took.count());
    times.Add(took.count() * 1000);
  }
  g_bare.push_back(times);
  state.counters["median_ms"] = times.Median();
}
BENCHMARK(BM_BareFrame)
    ->DenseRange(1, 3)
    ->ArgName("repetition")
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (engine::WindowDisplayProblem() && !std::getenv("SDL_VIDEODRIVER")) {
    std::printf("no display: measuring with SDL's offscreen driver\n");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_runner.empty() && !g_bare.empty()) {
    const FrameTimes::Summary runner = FrameTimes::Summarise(g_runner);
    const FrameTimes::Summary bare = FrameTimes::Summarise(g_bare);
    std::printf(
        "runner window frame: %.2f ms median, %.2f ms 99th percentile; bare frame %.2f ms "
        "median (medians of %zu and %zu repetitions; target 10 ms)\n",
        runner.median, runner.p99, bare.median, g_runner.size(), g_bare.size());
  }
  if (!g_cards.empty() && !g_bare.empty()) {
    const FrameTimes::Summary cards = FrameTimes::Summarise(g_cards);
    std::printf(
        "with %d cards in view: %.2f ms median, %.2f ms 99th percentile (medians of %zu "
        "repetitions; target 8 ms)\n",
        kCardsInView, cards.median, cards.p99, g_cards.size());
  }
  return 0;
}
