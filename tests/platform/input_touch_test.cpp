/*
 * Feeds raw pointer and key events to the Input module and checks what the game reads after each
 * frame. Events sent between frames are only gathered; World::Step turns them into one phase for
 * each finger and one state for each key, and what does not fit waits for the next frame. The
 * tests therefore send events first, step, and then look. Screen size and resolution requests are
 * checked at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// One raw event fed before a frame.
struct Feed {
  char kind;  // 'd' down, 'm' move, 'u' up, 'c' cancel
  Vec2 at;
  // Finger 0 also acts as the mouse. A cancel carries no position, so "at" is ignored for it.
  int finger = 0;
};

void Send(Input& input, const Feed& f) {
  switch (f.kind) {
    case 'd':
      input.PointerDown(f.finger, f.at);
      break;
    case 'm':
      input.PointerMove(f.finger, f.at);
      break;
    case 'u':
      input.PointerUp(f.finger, f.at);
      break;
    case 'c':
      input.PointerCancel(f.finger);
      break;
  }
}

// FindTouch gives null for a finger with no touch. Mapping that to None lets the table below state
// the absence of a touch like any phase.
TouchPhase PhaseOf(const Input& input, int finger) {
  const Touch* t = input.FindTouch(finger);
  return t ? t->phase : TouchPhase::None;
}

// Code or data that holds a phase as a plain number depends on these values, so reordering the
// enum has to fail here.
TEST(InputTouch, PhaseNumbersAreFixed) {
  EXPECT_EQ(static_cast<int>(TouchPhase::None), 0);
  EXPECT_EQ(static_cast<int>(TouchPhase::Began), 1);
  EXPECT_EQ(static_cast<int>(TouchPhase::Moved), 2);
  EXPECT_EQ(static_cast<int>(TouchPhase::Ended), 3);
  EXPECT_EQ(static_cast<int>(TouchPhase::Canceled), 4);
  EXPECT_EQ(static_cast<int>(TouchPhase::Stationary), 5);
}

TEST(InputTouch, RawEventsBecomeOnePhasePerFrame) {
  using P = TouchPhase;
  struct Case {
    std::string name;
    std::vector<std::vector<Feed>> frames;  // events before each frame
    std::vector<TouchPhase> expected;       // finger 0's phase in each frame, None = no touch
  };
  // A finger shows one phase per frame, and a press is never swallowed. Down and up before the
  // same frame give Began, with Ended put off to the next; up and down again give Ended, then
  // Began. Moves are judged by where the finger is at the frame compared with the last one, so
  // going to 50,50 and back to 10,10 counts as Stationary.
  const std::vector<Case> cases = {
      {"hold still",
       {{{'d', {10, 10}}}, {}, {}, {{'u', {10, 10}}}, {}},
       {P::Began, P::Stationary, P::Stationary, P::Ended, P::None}},
      {"drag",
       {{{'d', {10, 10}}}, {{'m', {20, 10}}}, {}, {{'m', {30, 10}}, {'u', {40, 10}}}, {}},
       {P::Began, P::Moved, P::Stationary, P::Ended, P::None}},
      {"moving away and back within a frame is stationary",
       {{{'d', {10, 10}}}, {{'m', {50, 50}}, {'m', {10, 10}}}, {{'u', {10, 10}}}},
       {P::Began, P::Stationary, P::Ended}},
      {"down and up between two frames",
       {{{'d', {5, 5}}, {'u', {5, 5}}}, {}, {}},
       {P::Began, P::Ended, P::None}},
      {"down, move and up between two frames",
       {{{'d', {5, 5}}, {'m', {7, 5}}, {'u', {9, 5}}}, {}, {}},
       {P::Began, P::Ended, P::None}},
      {"up then down again between frames",
       {{{'d', {5, 5}}}, {{'u', {5, 5}}, {'d', {9, 9}}}, {}, {}},
       {P::Began, P::Ended, P::Began, P::Stationary}},
      {"cancel", {{{'d', {5, 5}}}, {{'c', {}}}, {}}, {P::Began, P::Canceled, P::None}},
      {"stray up, cancel and hover make no touch",
       {{{'u', {5, 5}}}, {{'c', {}}}, {{'m', {1, 1}}}},
       {P::None, P::None, P::None}},
      {"a second down while down is a move",
       {{{'d', {5, 5}}}, {{'d', {8, 5}}}, {{'u', {8, 5}}}},
       {P::Began, P::Moved, P::Ended}},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps a finger still down, as at the end of "up then down again",
    // out of the next one.
    World world;
    Input& input = world.Module<Input>();
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      for (const Feed& e : c.frames[f]) Send(input, e);
      world.Step(kFrame);
      EXPECT_EQ(PhaseOf(input, 0), c.expected[f]) << c.name << ", frame " << f;
    }
  }
}

TEST(InputTouch, PositionsDeltasAndTheQuickTap) {
  World world;
  Input& input = world.Module<Input>();
  input.PointerDown(0, {100, 200});
  input.PointerMove(0, {110, 200});
  input.PointerUp(0, {120, 205});
  world.Step(kFrame);
  // The tap begins where the finger came down; the moves wait for the next frame.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 200}));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // The finger is already up by now, but the game still sees the button held for the frame of the
  // press.
  EXPECT_TRUE(input.GetMouseButton(0));
  world.Step(kFrame);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{120, 205}));
  // The delta spans everything since the last frame: 120 - 100 and 205 - 200.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{20, 5}));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // In the frame of the release the button already counts as up, and only GetMouseButtonUp reports
  // it.
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition(), (Vec2{120, 205}));
  world.Step(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  // Out of range reads as no touch rather than failing.
  EXPECT_EQ(input.GetTouch(3).phase, TouchPhase::None);
}

TEST(InputTouch, FingersAreIndependentAndKeepTheirOrder) {
  World world;
  Input& input = world.Module<Input>();
  input.PointerDown(1, {10, 10});
  world.Step(kFrame);
  input.PointerDown(0, {50, 50});
  input.PointerMove(1, {12, 10});
  world.Step(kFrame);
  ASSERT_EQ(input.touchCount(), 2);
  // The index follows the order in which fingers came down, not their ids: finger 1 was first and
  // stays at index 0.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  // Finger 1 lifting leaves the mouse (finger 0) alone.
  input.PointerUp(1, {12, 10});
  world.Step(kFrame);
  EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Ended);
  EXPECT_EQ(PhaseOf(input, 0), TouchPhase::Stationary);
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  // A finger's id is not a mouse button number, so finger 1 does not press button 1.
  EXPECT_FALSE(input.GetMouseButton(1));
}

TEST(InputTouch, RepeatedTapsCountUp) {
  World world;
  Input& input = world.Module<Input>();
  // The count is read in the frame of the press, before the release is sent. Each tap takes two
  // frames.
  auto tap = [&](Vec2 at) {
    input.PointerDown(0, at);
    world.Step(kFrame);
    int count = input.GetTouch(0).tapCount;
    input.PointerUp(0, at);
    world.Step(kFrame);
    return count;
  };
  EXPECT_EQ(tap({10, 10}), 1);
  // Two pixels away and two frames later still continues the series.
  EXPECT_EQ(tap({12, 10}), 2);
  EXPECT_EQ(tap({300, 300}), 1);  // too far away
  // Thirty frames are half a second. The next tap is at the same place as the last, so only the
  // time can restart the count.
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  EXPECT_EQ(tap({300, 300}), 1);  // too late
}

TEST(InputTouch, ReleaseAllCancelsFingersAndLiftsKeys) {
  World world;
  Input& input = world.Module<Input>();
  input.PointerDown(0, {1, 1});
  input.PointerDown(2, {5, 5});
  input.KeyDown(Key::Space);
  world.Step(kFrame);
  // Like other input this shows after the next step. Fingers end as Canceled rather than Ended, so
  // the game can tell it from a real lift, while keys get a normal release.
  input.ReleaseAll();
  world.Step(kFrame);
  EXPECT_EQ(PhaseOf(input, 0), TouchPhase::Canceled);
  EXPECT_EQ(PhaseOf(input, 2), TouchPhase::Canceled);
  EXPECT_TRUE(input.GetKeyUp(Key::Space));
  EXPECT_FALSE(input.anyKey());
}

TEST(InputKeys, DownHeldUp) {
  World world;
  Input& input = world.Module<Input>();
  struct Frame {
    std::vector<std::pair<Key, bool>> events;  // key, down
    bool down, held, up;
  };
  // A key pressed and released before one frame is down and held in that frame and up in the next,
  // so short presses are not lost. Repeated downs from the system cause no second press.
  const std::vector<Frame> frames = {
      {{{Key::M, true}}, true, true, false},
      {{}, false, true, false},
      {{{Key::M, true}}, false, true, false},  // key repeat from the system
      {{{Key::M, false}}, false, false, true},
      {{}, false, false, false},
      {{{Key::M, true}, {Key::M, false}}, true, true, false},  // quick press
      {{}, false, false, true},
      {{{Key::M, false}}, false, false, false},  // release of a key not held
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (auto [key, down] : frames[i].events) down ? input.KeyDown(key) : input.KeyUp(key);
    world.Step(kFrame);
    EXPECT_EQ(input.GetKeyDown(Key::M), frames[i].down) << "frame " << i;
    EXPECT_EQ(input.GetKey(Key::M), frames[i].held) << "frame " << i;
    EXPECT_EQ(input.GetKeyUp(Key::M), frames[i].up) << "frame " << i;
    EXPECT_EQ(input.anyKeyDown(), frames[i].down) << "frame " << i;
    EXPECT_FALSE(input.GetKey(Key::Q));
  }
}

TEST(InputKeys, NamesRoundTripAndAliases) {
  // The loop starts past None and stops before Count, so a key added to the enum without a name
  // that reads back to it fails here.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
  EXPECT_EQ(KeyFromName("backspace"), Key::Backspace);
  EXPECT_EQ(KeyFromName("Enter"), Key::Return);
  EXPECT_EQ(KeyFromName("esc"), Key::Escape);
  EXPECT_EQ(KeyFromName("7"), Key::Alpha7);
  EXPECT_EQ(KeyFromName("f12"), Key::F12);
  EXPECT_EQ(KeyFromName("Up"), Key::UpArrow);
  EXPECT_EQ(KeyFromName(""), Key::None);
  // An unknown name gives None, the same as an empty one, and no error.
  EXPECT_EQ(KeyFromName("F13"), Key::None);
  EXPECT_EQ(KeyName(Key::None), "None");
}

TEST(InputScreen, SizeAndResolutionRequests) {
  World world;
  Input& input = world.Module<Input>();
  Screen& screen = world.Module<Screen>();
  EXPECT_EQ(screen.width(), 1080);
  EXPECT_EQ(screen.height(), 1920);
  input.SetScreenSize(540, 960);
  EXPECT_EQ(screen.width(), 540);
  // 540 / 960 = 0.5625. The size was set through Input but is read from Screen.
  EXPECT_FLOAT_EQ(screen.aspect(), 0.5625f);
  screen.SetSize(0, -5);
  // Sizes are raised to at least 1, which keeps the aspect from dividing by zero.
  EXPECT_EQ(screen.width(), 1);
  EXPECT_EQ(screen.height(), 1);

  // The size changes above do not count as requests; only SetResolution raises this flag.
  EXPECT_FALSE(screen.resolutionChanged());
  screen.SetResolution(720, 1280, true);
  ASSERT_TRUE(screen.resolutionChanged());
  EXPECT_EQ(screen.requestedResolution()->width, 720);
  // Clearing drops the flag but keeps the request itself, so it can still be read below.
  screen.ClearResolutionChanged();
  screen.SetResolution(0, 1280);  // refused, the last good request stays
  EXPECT_FALSE(screen.resolutionChanged());
  EXPECT_EQ(screen.requestedResolution()->width, 720);
}

}  // namespace
}  // namespace engine
