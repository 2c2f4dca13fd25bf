#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/sdl/gl.h"

namespace engine {
namespace {

// A probe that finds a display keeps SDL's video started for the window that usually follows:
// starting it again (connecting to the display anew) costs as much as the probe itself.
bool probeHoldsVideo = false;

}  // namespace

std::optional<std::string> WindowDisplayProblem() {
  const bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
  // Without any display to try, say so before SDL probes its drivers (and prints about them).
  if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    return std::string("no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
  if (!probeHoldsVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return std::string("no display (") + SDL_GetError() + ")";
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  std::optional<std::string> problem;
  if (!asked && (driver == "offscreen" || driver == "dummy")) {
    const char* display =
        std::getenv("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
    problem = std::string("the display ") + (display ? display : "") + " cannot be reached";
  }
  probeHoldsVideo = !problem;
  if (problem) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return problem;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, PixelSize size,
                                           std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (auto problem = WindowDisplayProblem()) {
    error = *problem;
    return nullptr;
  }
  // The probe's start of video becomes the window's, released when the window closes.
  probeHoldsVideo = false;
  w->videoInitialised_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn into an offscreen target with its own depth buffer and copied to the window,
  // so the window's framebuffer needs colour only.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  w->window_ = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize SdlWindow::windowSize() const {
  PixelSize s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

PixelSize SdlWindow::drawableSize() const {
  PixelSize s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

bool SdlWindow::SetVsync(bool on) {
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void SdlWindow::Present() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace engine
