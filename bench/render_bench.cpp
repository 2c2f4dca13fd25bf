// Frame times of the window renderer: the showcase scene (every primitive, material effect, text
// and widget) against a bare loop that only clears and presents, at 540x960 with vsync off.
// Each iteration is one whole frame: world step, drawing, the copy to the window and a finish, so
// the software renderer's queued work is counted where it is caused. Without a display the
// program uses SDL's offscreen driver (same renderer, no window on screen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/render_target.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/showcase_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double g_showcaseMedian = 0;
double g_bareMedian = 0;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

std::unique_ptr<engine::SdlWindow> OpenWindow(benchmark::State& state) {
  std::string error;
  auto window = engine::SdlWindow::Open("Deckrunner render benchmark", {540, 960}, error);
  if (!window) {
    state.SkipWithError(("cannot open a window: " + error).c_str());
    return nullptr;
  }
  window->SetVsync(false);
  return window;
}

void BM_ShowcaseFrame(benchmark::State& state) {
  engine::World world;
  engine::BuildShowcaseScene(world);
  auto window = OpenWindow(state);
  if (!window) return;
  engine::FrameRenderer renderer;
  if (!renderer.error().empty()) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  engine::RenderTarget target;
  const engine::PixelSize size = window->drawableSize();
  target.Resize(size);
  world.Module<engine::Input>().SetScreenSize(size.width, size.height);
  auto frame = [&] {
    world.Step(1.0f / 60.0f);
    target.Bind();
    renderer.Draw(world, size);
    target.PresentTo(size);
    window->Present();
    glFinish();
  };
  for (int i = 0; i < 30; ++i) frame();  // first uploads and glyphs
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = Clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  g_showcaseMedian = Median(ms);
  state.counters["median_ms"] = g_showcaseMedian;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["ui_items"] = renderer.stats().uiItems;
}
BENCHMARK(BM_ShowcaseFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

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
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = Clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  g_bareMedian = Median(ms);
  state.counters["median_ms"] = g_bareMedian;
}
BENCHMARK(BM_BareFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (engine::WindowDisplayProblem() && !std::getenv("SDL_VIDEODRIVER")) {
    std::printf("no display: measuring with SDL's offscreen driver\n");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_showcaseMedian > 0 && g_bareMedian > 0)
    std::printf("render: showcase frame %.2f ms median, bare frame %.2f ms median, ratio %.1f\n",
                g_showcaseMedian, g_bareMedian, g_showcaseMedian / g_bareMedian);
  return 0;
}
