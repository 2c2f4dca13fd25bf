#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace engine;

// An interface of `panels` panels with four buttons and a label each, on three canvases.
void BuildInterface(World& world, int panels) {
  for (int c = 0; c < 3; ++c) {
    GameObject& canvas = world.CreateObject("Canvas " + std::to_string(c));
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = c;
    for (int p = 0; p < panels / 3; ++p) {
      GameObject& panel = world.CreateObject("Panel", &canvas.transform());
      auto& rt = panel.AddComponent<RectTransform>();
      rt.anchoredPosition = {static_cast<float>(p * 7 % 900) - 450,
                             static_cast<float>(p * 13 % 1700) - 850};
      rt.sizeDelta = {300, 200};
      panel.AddComponent<Image>();
      for (int b = 0; b < 4; ++b) {
        GameObject& button = world.CreateObject("Button", &panel.transform());
        button.AddComponent<RectTransform>().sizeDelta = {60, 40};
        button.AddComponent<Image>();
        button.AddComponent<Button>();
      }
      GameObject& label = world.CreateObject("Label", &panel.transform());
      label.AddComponent<RectTransform>().Stretch();
      label.AddComponent<Text>().text = "Label";
    }
  }
}

void BM_CollectDrawList(benchmark::State& state) {
  World world;
  BuildInterface(world, static_cast<int>(state.range(0)));
  UiSystem& ui = world.Module<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.CollectDrawList());
}
BENCHMARK(BM_CollectDrawList)->Arg(30)->Arg(300);

void BM_HitTest(benchmark::State& state) {
  World world;
  BuildInterface(world, static_cast<int>(state.range(0)));
  UiSystem& ui = world.Module<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.HitTest({540, 960}));
}
BENCHMARK(BM_HitTest)->Arg(30)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
