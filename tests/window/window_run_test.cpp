/*
 * Runs small worlds through the window backend for a few frames and checks what gets in and out:
 * pointer, touch and key events, exit codes, log messages, frame times and render size. Most tests
 * attach a script whose step function is called in each Update with the frame number, pushes SDL
 * events or raises a signal at a chosen frame, and records what the game sees. An event pushed
 * during one frame shows up in the next one, so the expected frame numbers are one higher than
 * those of the pushes.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "picture.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace window_test {
namespace {

using engine::Vec2;

// Runs a function in every Update with the frame number, to push window events from inside the
// running game and to look at what the game saw.
class EachFrame : public engine::Component {
 public:
  // May stay empty, in which case Update does nothing. The tests store lambdas here that capture
  // their locals by reference, so those locals have to live until the run is over.
  std::function<void(long)> step;
  void Update() override {
    if (step) step(world().time().frameCount);
  }
};

void PushMouse(Uint32 type, int x, int y) {
  // The event is zeroed first so that unset fields hold no leftovers. SDL copies it into its
  // queue, so a local variable is enough.
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  // Device 0 marks a real mouse; SDL uses a special id for mouse events it makes up from touches.
  e.button.which = 0;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y running down from the
// top.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

// Leaves the window at its default size, 540 by 960, which the expected touch positions below are
// computed from.
int RunFrames(engine::World& world, long frames) {
  engine::RunOptions options;
  options.maxFrames = frames;
  return engine::MakeWindowBackend()->Run(world, options);
}

engine::Button& MakeButton(engine::World& world) {
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& b = world.CreateObject("Tap Me", &canvas.transform());
  auto& r = b.AddComponent<engine::RectTransform>();
  r.anchoredPosition = {0, 300};  // canvas units from the centre
  r.sizeDelta = {400, 200};
  b.AddComponent<engine::Image>().color = engine::Color{0.2f, 0.6f, 0.2f, 1};
  return b.AddComponent<engine::Button>();
}

TEST(WindowInput, MouseTapsReachTheButtonDrawnUnderThem) {
  engine::World world;
  engine::Button& button = MakeButton(world);
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  std::vector<bool> overUi;
  auto& script = world.CreateObject("Script").AddComponent<EachFrame>();
  engine::Ref<engine::RectTransform> rect(*button.GetComponent<engine::RectTransform>());
  script.step = [&](long frame) {
    auto& ui = world.Module<engine::UiSystem>();
    // Read anew in each frame, because the rectangle's place on the screen depends on the window
    // the run has opened.
    const engine::Rect r = rect->ScreenRect();
    const int height = world.Module<engine::Screen>().height();
    // Window coordinates run from the top left.
    const int cx = static_cast<int>(r.Center().x), cy = height - static_cast<int>(r.Center().y);
    if (frame == 2) PushMouse(SDL_MOUSEBUTTONDOWN, cx, cy);
    // The press pushed in frame 2 is known to the interface by now. The question is asked before
    // the release is pushed, while the pointer is still down.
    if (frame == 3) overUi.push_back(ui.IsPointerOverUi(0));
    if (frame == 3) PushMouse(SDL_MOUSEBUTTONUP, cx, cy);
    // A tap beside the button: not over the interface, no click.
    if (frame == 5) PushMouse(SDL_MOUSEBUTTONDOWN, cx, cy + 150);
    if (frame == 6) overUi.push_back(ui.IsPointerOverUi(0));
    // The second tap is complete here, which leaves frames for a wrong click to be counted before
    // the run ends after 9.
    if (frame == 6) PushMouse(SDL_MOUSEBUTTONUP, cx, cy + 150);
  };
  EXPECT_EQ(RunFrames(world, 9), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(overUi, (std::vector<bool>{true, false}));
}

TEST(WindowInput, TouchesTakeTheLowestFreeFingerInScreenPixels) {
  engine::World world;
  struct Seen {
    long frame;
    int finger;
    Vec2 position;
    engine::TouchPhase phase;
  };
  std::vector<Seen> seen;
  auto& script = world.CreateObject("Script").AddComponent<EachFrame>();
  script.step = [&](long frame) {
    // Recorded before this frame's events are pushed, so the list holds what arrived through the
    // window loop.
    for (const auto& t : world.Module<engine::Input>().touches())
      seen.push_back({frame, t.fingerId, t.position, t.phase});
    if (frame == 2) {
      PushFinger(SDL_FINGERDOWN, 101, 0.25f, 0.25f);
      PushFinger(SDL_FINGERDOWN, 202, 0.75f, 0.5f);
    }
    if (frame == 4) {
      // The lift and the new touch are pushed in the same frame, so index 0 is freed and taken
      // again between two looks of the game.
      PushFinger(SDL_FINGERUP, 101, 0.25f, 0.25f);
      PushFinger(SDL_FINGERDOWN, 303, 0.5f, 1.0f);
    }
  };
  EXPECT_EQ(RunFrames(world, 6), 0);
  // Returns the first record that matches, or null. The pointer stays valid because the vector no
  // longer grows once the run has ended.
  auto find = [&](long frame, int finger) -> const Seen* {
    for (const auto& s : seen)
      if (s.frame == frame && s.finger == finger) return &s;
    return nullptr;
  };
  const Seen* first = find(3, 0);
  const Seen* second = find(3, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->phase, engine::TouchPhase::Began);
  // In the 540 by 960 window, 0.25 across is 135 and 0.25 down is 720 from the bottom. The second
  // finger's 0.75 and 0.5 give 405 and 480.
  EXPECT_EQ(first->position, (Vec2{135, 720}));
  EXPECT_EQ(second->position, (Vec2{405, 480}));
  // The first finger lifted; the new touch takes its index.
  const Seen* ended = find(5, 0);
  ASSERT_TRUE(ended);
  // In frame 5 both the ended and the new touch may carry index 0, and find returns whichever was
  // listed first, so either phase is accepted.
  EXPECT_TRUE(ended->phase == engine::TouchPhase::Ended ||
              ended->phase == engine::TouchPhase::Began);
  // Looks for the new touch by its position, which the old one did not have: 0.5 across is 270,
  // and 1.0 down is the bottom row, 0.
  bool newFingerZero = false;
  for (const auto& s : seen)
    if (s.frame >= 5 && s.finger == 0 && s.position == Vec2{270, 0}) newFingerZero = true;
  EXPECT_TRUE(newFingerZero);
}

TEST(WindowInput, KeysReachTheGame) {
  engine::World world;
  std::vector<long> spaceDown;
  auto& script = world.CreateObject("Script").AddComponent<EachFrame>();
  script.step = [&](long frame) {
    if (world.Module<engine::Input>().GetKeyDown(engine::Key::Space)) spaceDown.push_back(frame);
    if (frame == 2) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_SPACE;
      SDL_PushEvent(&e);
    }
  };
  EXPECT_EQ(RunFrames(world, 5), 0);
  // The key is not released in this test, yet only frame 3 is recorded: GetKeyDown reports the
  // press and not the holding.
  EXPECT_EQ(spaceDown, std::vector<long>{3});
}

// Standard error is merged into the output so that messages on either stream are seen. The exit
// code is -1 when the program was ended by a signal, and keeps the caller's value when the pipe
// cannot be opened.
std::string RunCapture(const std::string& command, int& exitCode) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  int status = pclose(pipe);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(WindowStart, WithoutADisplayItSaysSoOnOneLineAndSuggestsHeadless) {
  int code = 0;
  // Removing these variables leaves SDL without a display to find. Leak detection is off because a
  // sanitizer report would add lines to the output and could change the exit code.
  std::string out = RunCapture(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " +
          std::string(DR_WINDOW_SCENE),
      code);
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

TEST(WindowStart, WithoutAudioTheGameRunsOnAndSaysSoOnce) {
  std::vector<std::string> warnings;
  // The sink writes into a local vector, so the previous one has to be put back before this
  // function returns.
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
    if (level != engine::LogLevel::Info) warnings.emplace_back(m);
  });
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Copied because the text getenv points to may change with the setenv that follows. Later the
  // pointer serves only to tell whether the variable was set.
  std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // The inner block destroys the world while the sink and the driver setting are still in place,
    // so warnings from its teardown are counted too.
    engine::World world;
    int played = 0;
    auto& script = world.CreateObject("Script").AddComponent<EachFrame>();
    script.step = [&](long) {
      // A negative result means that nothing sounds. The request is still counted, which gives 4
      // plays for 4 frames although none was heard.
      played += world.Module<engine::Audio>().Play("Cash SFX") >= 0 ? 1 : 0;
    };
    EXPECT_EQ(RunFrames(world, 4), 0);
    EXPECT_EQ(played, 0);
    EXPECT_EQ(world.Module<engine::Audio>().CountPlayed("Cash SFX"), 4u);
  }
  if (driver)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  engine::Log::SetSink(previous);
  // Asserted only after the sink and the environment are restored, since a failing assertion
  // leaves the function at once.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("without sound"), std::string::npos) << warnings[0];
}

TEST(WindowStart, AScreenshotThatCannotBeWrittenFailsTheRun) {
  std::vector<std::string> errors;
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  engine::World world;
  engine::RunOptions options;
  options.maxFrames = 1;
  options.screenshot = "/no/such/folder/shot.png";
  // The frame itself can be drawn; the unwritable file alone turns the result into 1, with one
  // error naming the path.
  EXPECT_EQ(engine::MakeWindowBackend()->Run(world, options), 1);
  engine::Log::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/no/such/folder/shot.png"), std::string::npos) << errors[0];
}

// Records the game's notice that the program quits.
class QuitListener : public engine::Component {
 public:
  void OnApplicationQuit() override { notified = true; }
  bool notified = false;
};

TEST(WindowRun, TerminateQuitsAfterTheFrameWithTheQuitNotification) {
  engine::World world;
  auto& listener = world.CreateObject("Listener").AddComponent<QuitListener>();
  auto& script = world.CreateObject("Script").AddComponent<EachFrame>();
  script.step = [](long frame) {
    // The signal arrives in the middle of Update. The frame is still finished, and the run stops
    // there instead of going on to 100.
    if (frame == 2) std::raise(SIGTERM);
  };
  // Follows the shell's convention for signals: 128 plus 15 gives 143.
  EXPECT_EQ(RunFrames(world, 100), 128 + SIGTERM);
  EXPECT_EQ(world.time().frameCount, 2);
  EXPECT_TRUE(listener.notified);
}

TEST(WindowRun, HighSpeedKeepsBothClocksInStep) {
  engine::World world;
  std::vector<std::pair<float, float>> deltas;
  auto& script = world.CreateObject("Script").AddComponent<EachFrame>();
  script.step = [&](long) {
    deltas.emplace_back(world.time().unscaledDeltaTime, world.time().deltaTime);
  };
  engine::RunOptions options;
  options.maxFrames = 4;
  options.speed = 1000;
  options.screenshot = std::filesystem::path(DR_TEST_OUTPUT_DIR) / "top_speed.png";
  EXPECT_EQ(engine::MakeWindowBackend()->Run(world, options), 0);
  ASSERT_EQ(deltas.size(), 4u);
  for (auto [unscaled, scaled] : deltas) {
    // At a speed of 1000 a frame would advance by far more than the limit, so both clocks have to
    // show the capped step. Were only one of them capped, the second comparison would fail.
    EXPECT_FLOAT_EQ(unscaled, world.time().maximumDeltaTime);
    EXPECT_FLOAT_EQ(scaled, unscaled);
  }
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// A render size the game asks for is drawn at that size and scaled to the window; pointer
// positions follow it.
TEST(WindowDisplay, ARequestedResolutionIsTheScreenTheGameSees) {
  engine::World world;
  std::vector<engine::Vec2> touches;
  auto& script = world.CreateObject("Script").AddComponent<EachFrame>();
  script.step = [&](long frame) {
    // Asked for in frame 1, two frames before the press, so the new size is in force when the
    // position is converted.
    if (frame == 1) world.Module<engine::Screen>().SetResolution(270, 480);
    if (frame == 3) PushMouse(SDL_MOUSEBUTTONDOWN, 270, 240);  // window centre x, upper quarter
    for (const auto& t : world.Module<engine::Input>().touches()) touches.push_back(t.position);
  };
  const auto file = std::filesystem::path(DR_TEST_OUTPUT_DIR) / "resolution.png";
  engine::RunOptions options;
  options.maxFrames = 6;
  options.screenshot = file;
  EXPECT_EQ(engine::MakeWindowBackend()->Run(world, options), 0);
  EXPECT_EQ(world.Module<engine::Screen>().width(), 270);
  EXPECT_EQ(world.Module<engine::Screen>().height(), 480);
  ASSERT_FALSE(touches.empty());
  // The press is given in window pixels, 270 of 540 across and 240 of 960 down. On the 270 by 480
  // screen that is 135 across and a quarter down, which is 360 from the bottom.
  EXPECT_EQ(touches.front(), (engine::Vec2{135, 360}));
  Picture picture;
  std::string error;
  ASSERT_TRUE(picture.Load(file, error)) << error;
  // The saved picture has the requested render size and not that of the window.
  EXPECT_EQ(picture.width, 270);
  EXPECT_EQ(picture.height, 480);
}

}  // namespace
}  // namespace window_test
