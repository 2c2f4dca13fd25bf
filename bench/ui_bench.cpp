#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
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

// An album page: a masked viewport of 4 x 5 cells on screen over a scrolling list of `cells`
// cells (a frame, a picture, a name and a button each), the rest below the viewport.
void BuildAlbum(World& world, int cells) {
  GameObject& canvas = world.CreateObject("Album Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& viewport = world.CreateObject("Viewport", &canvas.transform());
  auto& view = viewport.AddComponent<RectTransform>();
  view.sizeDelta = {1000, 1600};
  viewport.AddComponent<Image>();
  viewport.AddComponent<Mask>();
  GameObject& content = world.CreateObject("Content", &viewport.transform());
  auto& list = content.AddComponent<RectTransform>();
  list.anchorMin = list.anchorMax = {0.5f, 1};
  list.pivot = {0.5f, 1};
  list.sizeDelta = {1000, 320.0f * static_cast<float>((cells + 3) / 4)};
  for (int i = 0; i < cells; ++i) {
    GameObject& cell = world.CreateObject("Cell " + std::to_string(i), &content.transform());
    auto& rt = cell.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.sizeDelta = {240, 310};
    rt.anchoredPosition = {10 + 250.0f * static_cast<float>(i % 4),
                           -320.0f * static_cast<float>(i / 4)};
    cell.AddComponent<Image>();
    cell.AddComponent<Button>();
    GameObject& picture = world.CreateObject("Picture", &cell.transform());
    auto& prt = picture.AddComponent<RectTransform>();
    prt.sizeDelta = {200, 220};
    prt.anchoredPosition = {0, 30};
    picture.AddComponent<Image>();
    GameObject& name = world.CreateObject("Name", &cell.transform());
    auto& nrt = name.AddComponent<RectTransform>();
    nrt.sizeDelta = {220, 50};
    nrt.anchoredPosition = {0, -120};
    name.AddComponent<Text>().text = "Card " + std::to_string(i);
  }
}

// What the interface costs a frame: gathering what is drawn.
void BM_AlbumFrame(benchmark::State& state) {
  World world;
  BuildAlbum(world, static_cast<int>(state.range(0)));
  UiSystem& ui = world.Module<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.CollectDrawList());
  state.counters["items"] = static_cast<double>(ui.CollectDrawList().size());
}
BENCHMARK(BM_AlbumFrame)->Arg(20)->Arg(1000);

// What a frame costs while the list scrolls: the list moves in every frame, and the cells in view
// are laid out again.
void BM_AlbumScrollFrame(benchmark::State& state) {
  World world;
  BuildAlbum(world, static_cast<int>(state.range(0)));
  UiSystem& ui = world.Module<UiSystem>();
  RectTransform& list =
      *world.FindByPath("Album Canvas/Viewport/Content")->GetComponent<RectTransform>();
  float y = 0;
  std::size_t items = 0;
  for (auto _ : state) {
    y = y < 300 ? y + 1 : 0;
    list.anchoredPosition.SetY(y);
    std::vector<UiDrawItem> drawn = ui.CollectDrawList();
    items += drawn.size();
    benchmark::DoNotOptimize(drawn);
  }
  // Drawn items a frame on average: the long list shows a sixth row while it scrolls.
  state.counters["items"] =
      static_cast<double>(items) /
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_AlbumScrollFrame)->Arg(20)->Arg(1000);

// What a touch costs: the widget under a finger on a cell of the viewport.
void BM_AlbumTouch(benchmark::State& state) {
  World world;
  BuildAlbum(world, static_cast<int>(state.range(0)));
  UiSystem& ui = world.Module<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.HitTest({300, 1500}));
}
BENCHMARK(BM_AlbumTouch)->Arg(20)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
