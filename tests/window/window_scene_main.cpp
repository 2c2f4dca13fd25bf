// Opens the renderer showcase in a window: `dr_window_scene [--screenshot FILE --frames N]
// [--size WxH]`. Used by the window tests and to look at the renderer by eye.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/world.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/showcase_scene.h"

int main(int argc, char** argv) {
  engine::RunOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      options.maxFrames = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--size" && hasValue &&
               std::sscanf(argv[++i], "%dx%d", &options.windowWidth, &options.windowHeight) == 2 &&
               options.windowWidth > 0 && options.windowHeight > 0) {
    } else {
      std::fprintf(stderr, "usage: %s [--screenshot FILE --frames N] [--size WxH]\n", argv[0]);
      return 2;
    }
  }
  engine::World world;
  engine::BuildShowcaseScene(world);
  return engine::MakeWindowBackend()->Run(world, options);
}
