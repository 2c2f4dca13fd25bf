// How much of a processor core an idle menu takes in the window: a camera clearing the screen and
// an interface canvas with a title, a panel and three buttons, left alone for some seconds, at the
// default vertical sync (which a software renderer or a virtual display may accept and not
// honour: `vsync`) or at a target frame rate of 60 without vertical sync (`target`). The line it
// prints gives the frames per second and the processor time used over the wall time (1.0 = one
// whole core), the renderer's threads included.
//   xvfb-run -a -s "-screen 0 540x960x24" build/<dir>/bench/dr_bench_scene_pacing_bench
//   vsync|target [SECONDS]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {

using namespace engine;

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

GameObject& Element(World& world, const std::string& name, Transform& parent, Vec2 corner,
                    Vec2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0, 0};
  r.anchoredPosition = corner;
  r.sizeDelta = size;
  return o;
}

void BuildMenu(World& world) {
  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.clearFlags = Camera::ClearFlags::SolidColor;
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>();
  Element(world, "Panel", canvas.transform(), {90, 400}, {900, 1100}).AddComponent<Image>().color =
      Color{0.1f, 0.1f, 0.2f, 0.9f};
  auto& title =
      Element(world, "Title", canvas.transform(), {90, 1550}, {900, 200}).AddComponent<Text>();
  title.text = "Deckrunner";
  title.fontSize = 120;
  for (int i = 0; i < 3; ++i) {
    GameObject& button = Element(world, "Button " + std::to_string(i), canvas.transform(),
                                 {240, 600 + 300 * static_cast<float>(i)}, {600, 200});
    button.AddComponent<Image>().color = Color{0.9f, 0.6f, 0.1f, 1};
    auto& label =
        Element(world, "Label", button.transform(), {0, 0}, {600, 200}).AddComponent<Text>();
    label.text = i == 0 ? "Play" : (i == 1 ? "Album" : "Shop");
    label.fontSize = 80;
  }
}

// Stops the run after `seconds` of real time.
class StopAfter : public Component {
 public:
  explicit StopAfter(double seconds) : seconds_(seconds) {}
  void Update() override {
    if (world().time().realtimeSinceStartup >= seconds_) world().Quit(0);
  }

 private:
  double seconds_;
};

int Measure(const char* what, double seconds, int vSyncCount, int targetFrameRate) {
  World world;
  BuildMenu(world);
  Screen& screen = world.Module<Screen>();
  screen.vSyncCount = vSyncCount;
  screen.targetFrameRate = targetFrameRate;
  world.CreateObject("Timer").AddComponent<StopAfter>(seconds);
  RunOptions options;
  const double cpuStart = ProcessSeconds();
  const auto start = std::chrono::steady_clock::now();
  const int code = MakeWindowBackend()->Run(world, options);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = ProcessSeconds() - cpuStart;
  if (code != 0) {
    std::printf("%s: the window run failed (exit code %d)\n", what, code);
    return code;
  }
  std::printf("%s: %.1f frames per second, %.3f of a core (%.2f s of processor time in %.2f s)\n",
              what, static_cast<double>(world.time().frameCount) / wall, cpu / wall, cpu, wall);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
  if ((mode != "vsync" && mode != "target") || !(seconds > 0)) {
    std::fprintf(stderr, "usage: %s vsync|target [SECONDS]\n", argv[0]);
    return 2;
  }
  if (auto problem = WindowUnavailableReason()) {
    std::fprintf(stderr, "no window: %s\n", problem->c_str());
    return 1;
  }
  if (mode == "vsync") return Measure("idle menu, vertical sync asked for", seconds, 1, -1);
  return Measure("idle menu, no vertical sync, 60 frames per second asked for", seconds, 0, 60);
}
