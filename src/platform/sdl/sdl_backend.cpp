/*
 * Runs the game in an SDL window from start to exit code. WindowRun::Start opens the window,
 * renderer, audio and script, and Run then loops: events, script, world step, display settings,
 * drawing, presenting and waiting. Drawing goes to an offscreen target that outlives the frame, so
 * an unchanged picture need not be drawn again and a screenshot can be taken from it. The world
 * holds the modules that the steps share, and a quit request on it ends the loop.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/launch_settings.h"
#include "platform/core/log.h"
#include "platform/core/quit_signal.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/picture_fingerprint.h"
#include "platform/script/script_player.h"
#include "platform/sdl/developer_panel_layer.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/render_target.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

constexpr int kNoWindowExitCode = 2;
constexpr int kBadScriptExitCode = 2;
// Screenshot runs step a fixed 1/60 s per frame so the same frames give the same picture.
constexpr float kScreenshotFrameTime = 1.0f / 60.0f;

// SDL would otherwise turn SIGINT and SIGTERM into a window close with exit code 0.
void LeaveSignalsToTheGame() {
  // SDL reads this hint when it starts up, so it has to be set before the first window or event
  // call.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

int Finish(World& world, int code) {
  // A quit already requested keeps its own code in the world; the caller still gets `code` back.
  if (!world.quitRequested()) world.Quit(code);
  return code;
}

// Everything one run of the window needs, torn down in reverse order (GL objects before the
// context, the audio device before SDL's audio).
class WindowRun {
 public:
  // Both arguments are kept as references and must outlive the run.
  WindowRun(World& world, const RunOptions& options) : world_(world), options_(options) {}
  int Run();

 private:
  bool Start(int& exitCode);
  void PumpEvents();
  void Feed(const PointerEvent& e);
  PixelSize RenderSize() const;
  void ApplyDisplaySettings();
  std::optional<std::string> SaveScreenshot(const std::filesystem::path& file);
  bool PictureChanged();
  void Pace(std::chrono::steady_clock::time_point frameStart, bool presented);

  World& world_;
  const RunOptions& options_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<DeveloperPanelLayer> panel_;
  PointerTracker pointers_;
  // Not owned here; null when the run has no script.
  ScriptPlayer* script_ = nullptr;
  // -1 lies outside the 0 to 2 range of real settings, so the first ApplyDisplaySettings sets the
  // interval.
  int vsyncApplied_ = -1;
  FramePacer pacer_;
  bool screenshotRun_ = false;
  // The digest of the picture in the render target, and whether the window lost its copy of it.
  std::optional<std::uint64_t> drawnPicture_;
  // The interface's draw list of this frame, kept between frames for its memory.
  std::vector<UiDrawItem> interfaceItems_;
  bool presentAgain_ = false;
};

// On false, exitCode holds the code to leave with. The window comes first because the renderer and
// the target need its GL context.
bool WindowRun::Start(int& exitCode) {
  std::string error;
  window_ = SdlWindow::Open("Deckrunner", {options_.windowWidth, options_.windowHeight}, error);
  if (!window_) {
    Log::Error("cannot open a window: " + error + "; run with --headless to play without one");
    exitCode = kNoWindowExitCode;
    return false;
  }
  renderer_ = std::make_unique<FrameRenderer>();
  if (!renderer_->error().empty()) {
    Log::Error("the renderer cannot start: " + renderer_->error());
    exitCode = 1;
    return false;
  }
  target_ = std::make_unique<RenderTarget>();
  if (world_.Module<LaunchSettings>().developerMode) panel_ = DeveloperPanelLayer::Make();

  Audio& audio = world_.Module<Audio>();
  // A device that is already set is kept.
  if (!audio.device()) {
    auto device = SdlAudioDevice::Open(DR_ASSETS_SOUND_DIR, error);
    if (device) {
      // The player may have muted the game before a device existed, so the state is carried over.
      device->SetMuted(audio.muted());
      audio.SetDevice(std::move(device));
    } else {
      // Missing sound is not fatal, unlike a missing window or renderer.
      Log::Warning("no audio output (" + error + "); the game runs on without sound");
    }
  }

  // `error` may still hold the audio failure, and the check below takes any text in it as a script
  // failure.
  error.clear();
  script_ = PrepareScriptPlayer(world_, options_, error);
  if (!error.empty()) {
    Log::Error(error);
    exitCode = kBadScriptExitCode;
    return false;
  }
  if (script_)
    script_->SetScreenshotHandler(
        [this](const std::filesystem::path& f) { return SaveScreenshot(f); });

  screenshotRun_ = options_.screenshot.has_value();
  float ddpi = 0;
  // The screen keeps its own value when SDL cannot tell the density or reports zero.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->handle()), &ddpi, nullptr, nullptr) ==
          0 &&
      ddpi > 0)
    world_.Module<Screen>().SetDpi(ddpi);
  // The first frame handles events before it reaches its own call of this, and Feed scales by the
  // target's size, so the target needs one now.
  ApplyDisplaySettings();
  return true;
}

PixelSize WindowRun::RenderSize() const {
  const Screen& screen = world_.Module<Screen>();
  // A resolution asked for by the game wins over the window's own pixel size.
  if (const auto& r = screen.requestedResolution()) return {r->width, r->height};
  return window_->drawableSize();
}

void WindowRun::ApplyDisplaySettings() {
  Screen& screen = world_.Module<Screen>();
  screen.ClearResolutionChanged();
  const PixelSize size = RenderSize();
  // The game's screen size is updated along with the target, so that pointer positions and drawing
  // use the same pixels.
  if (size != target_->size()) {
    if (!target_->Resize(size))
      Log::Error("cannot make a " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                 " picture buffer");
    world_.Module<Input>().SetScreenSize(size.width, size.height);
  }
  // A screenshot run never waits for the display, whatever the game asks for.
  const int vsync = screenshotRun_ ? 0 : std::clamp(screen.vSyncCount, 0, 2);
  if (vsync != vsyncApplied_) {
    vsyncApplied_ = vsync;
    // A driver may refuse to wait for every second refresh; every refresh is the next best.
    if (SDL_GL_SetSwapInterval(vsync) != 0 && vsync > 1) SDL_GL_SetSwapInterval(1);
    SDL_DisplayMode mode{};
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // 0 stands for a refresh rate that could not be read.
    const int refresh =
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
    // The second argument is false only when vsync was asked for but SDL reports an interval of 0,
    // that is, when presenting does not wait.
    pacer_.SetVsync(vsync, vsync == 0 || SDL_GL_GetSwapInterval() != 0, refresh);
  }
  pacer_.SetTargetFrameRate(screen.targetFrameRate);
}

void WindowRun::Feed(const PointerEvent& e) {
  Input& input = world_.Module<Input>();
  // Pointer positions come in window pixels; the game's screen may be a requested render size.
  const PixelSize drawable = window_->drawableSize();
  const PixelSize render = target_->size();
  // With a drawable of 1600x1200 and a render size of 800x600, (400, 300) becomes (200, 150). The
  // max keeps an empty drawable from dividing by zero.
  Vec2 p{e.position.x * static_cast<float>(render.width) /
             static_cast<float>(std::max(1, drawable.width)),
         e.position.y * static_cast<float>(render.height) /
             static_cast<float>(std::max(1, drawable.height))};
  // The developer panel is asked first, and what it takes does not reach the game.
  if (panel_ && panel_->TakePointer({e.kind, e.finger, p}, render)) return;
  switch (e.kind) {
    case PointerEvent::Kind::Down:
      input.PointerDown(e.finger, p);
      break;
    case PointerEvent::Kind::Move:
      input.PointerMove(e.finger, p);
      break;
    case PointerEvent::Kind::Up:
      input.PointerUp(e.finger, p);
      break;
    case PointerEvent::Kind::Cancel:
      input.PointerCancel(e.finger);
      break;
  }
}

void WindowRun::PumpEvents() {
  Input& input = world_.Module<Input>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The rest of the queue is still handled; Run looks at the request once this method
        // returns.
        world_.Quit(0);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // The cancels go through Feed so that the panel hears of them as well as the game.
          // Releases that happen while another window has the focus may never arrive here.
          for (const auto& c : pointers_.CancelAll()) Feed(c);
          input.ReleaseAll();
          world_.SetApplicationFocus(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          world_.SetApplicationFocus(true);
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          world_.SetApplicationPaused(true);
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
          world_.SetApplicationPaused(false);
        }
        // The window system may have lost or scaled the picture: it is shown again.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          presentAgain_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Held-key repeats are dropped, so the game sees one press per key held.
        if (e.key.repeat || (panel_ && panel_->TakeKeyboard(e))) break;
        if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::None) {
          if (e.type == SDL_KEYDOWN)
            input.KeyDown(k);
          else
            input.KeyUp(k);
        }
        break;
      case SDL_TEXTINPUT:
        if (panel_) panel_->TakeKeyboard(e);
        break;
      default:
        // Everything else is offered to the tracker, which returns nothing for events it does not
        // handle. The sizes are asked for each time because a resize may sit in the same queue.
        if (auto pointer = pointers_.Translate(e, window_->windowSize(), window_->drawableSize()))
          Feed(*pointer);
        break;
    }
  }
}

std::optional<std::string> WindowRun::SaveScreenshot(const std::filesystem::path& file) {
  std::string error;
  // Reads the offscreen target, not the window, so it works between frames and after frames that
  // were not drawn. An empty result means success.
  const PixelSize size = target_->size();
  if (!WritePng(file, size.width, size.height, target_->ReadPixels(), error)) return error;
  return std::nullopt;
}

// Besides giving the answer, this refills interfaceItems_, which the renderer draws from, so it
// must run before Draw in the same frame.
bool WindowRun::PictureChanged() {
  // Gathered once for the digest and the drawing.
  interfaceItems_ = world_.Module<UiSystem>().CollectDrawList();
  // The developer panel draws itself anew each frame, unseen by the digest.
  if (panel_) return true;
  const PixelSize size = target_->size();
  // The size goes in because a resized target has lost its picture and must be drawn again.
  const std::uint64_t picture =
      PictureFingerprint(world_, size.width, size.height, interfaceItems_);
  // An empty drawnPicture_ equals no digest, so the first frame is drawn.
  if (drawnPicture_ == picture) return false;
  drawnPicture_ = picture;
  return true;
}

void WindowRun::Pace(std::chrono::steady_clock::time_point frameStart, bool presented) {
  // A screenshot run draws its frames as fast as it can.
  if (screenshotRun_) return;
  // No value from the pacer means the next frame starts at once.
  if (auto next = pacer_.NextFrameAt(frameStart, std::chrono::steady_clock::now(), presented))
    std::this_thread::sleep_until(*next);
}

int WindowRun::Run() {
  int code = 0;
  if (!Start(code)) return code;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long frames = 0;
  int result = 0;
  bool ended = false;
  while (!ended) {
    const auto frameStart = Clock::now();
    PumpEvents();
    if (world_.quitRequested()) break;
    // A signal is noticed here, once per frame, and becomes the exit code of the run.
    if (int signal = QuitSignalGuard::Pending()) {
      result = Finish(world_, QuitSignalGuard::ExitCode(signal));
      break;
    }
    if (script_) {
      // The script acts before the world steps, so what it does counts in this same frame.
      script_->BeforeFrame();
      if (world_.quitRequested()) break;
      if (auto scriptCode = script_->exitCode()) {
        result = Finish(world_, *scriptCode);
        break;
      }
    }
    const auto now = Clock::now();
    // Measured from the same point of the previous frame, so drawing and waiting are included.
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    const bool fixed = screenshotRun_ || options_.fixedFrameTime;
    // With a fixed frame time the measured one is ignored and each frame passes in 1/60 s.
    world_.Step(SpedUpFrameTime(fixed ? kScreenshotFrameTime : real, options_.speed,
                                world_.time().maximumDeltaTime));
    // Runs after the step so that a resolution or vsync change made by the game applies to the
    // frame about to be drawn.
    ApplyDisplaySettings();
    // A frame that would draw the same picture again is not drawn: the render target and the
    // window keep the last one, which spares a software renderer a whole frame of pixels.
    const bool draw = PictureChanged();
    if (draw) {
      target_->Bind();
      renderer_->Draw(world_, target_->size(), interfaceItems_);
      if (panel_) panel_->Draw(world_, target_->size(), fixed ? kScreenshotFrameTime : real);
    }
    // When only the window lost its copy, the kept picture is presented again without drawing.
    const bool present = draw || presentAgain_;
    if (present) {
      target_->PresentTo(window_->drawableSize());
      window_->Present();
      presentAgain_ = false;
    }
    // Frames that were not drawn count too.
    ++frames;
    if (world_.quitRequested()) break;
    // A negative limit means none. The test comes after the frame, so a limit of 0 still runs one.
    if (options_.maxFrames >= 0 && frames >= options_.maxFrames) {
      result = Finish(world_, 0);
      ended = true;
    }
    Pace(frameStart, present);
  }
  // When the game itself quit, its code is used; a nonzero code from a signal or script stands.
  if (world_.quitRequested() && result == 0) result = world_.exitCode();
  if (options_.screenshot) {
    if (auto problem = SaveScreenshot(*options_.screenshot)) {
      Log::Error("screenshot failed: " + *problem);
      // A failed screenshot turns success into 1 but does not hide an earlier failure code.
      return result != 0 ? result : 1;
    }
    Log::Info("screenshot written to " + options_.screenshot->string());
  }
  return result;
}

}  // namespace

int SdlBackend::Run(World& world, const RunOptions& options) {
  LeaveSignalsToTheGame();
  // Declared before the run so that signals are caught during start-up, and until the window has
  // been torn down.
  QuitSignalGuard signals;
  return WindowRun(world, options).Run();
}

std::unique_ptr<Backend> MakeWindowBackend() {
  return std::make_unique<SdlBackend>();
}

std::optional<std::string> WindowUnavailableReason() {
  // Set here as well, because this check can come before any Run.
  LeaveSignalsToTheGame();
  return WindowDisplayProblem();
}

}  // namespace engine
