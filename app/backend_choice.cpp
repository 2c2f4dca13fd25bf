/*
 * Gives the headless backend when asked for it, else the window backend if the build has one and
 * it can open here; otherwise it fills whyNot and returns null.
 */
#include "backend_choice.h"

#include "platform/headless/headless_backend.h"
#if DR_HAVE_WINDOW
#include "platform/sdl/sdl_backend.h"
#endif

namespace deckrunner {

std::unique_ptr<engine::Backend> ChooseBackend(const AppOptions& options, std::string& whyNot) {
  if (options.headless) return std::make_unique<engine::HeadlessBackend>();
#if DR_HAVE_WINDOW
  if (auto reason = engine::WindowUnavailableReason()) {
    whyNot = "cannot open the game window: " + *reason;
    return nullptr;
  }
  return engine::MakeWindowBackend();
#else
  whyNot = "this build has no window (SDL2 and OpenGL ES were not found when it was configured)";
  return nullptr;
#endif
}

}  // namespace deckrunner
