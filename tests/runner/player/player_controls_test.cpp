/*
 * Drives the runner with touches and checks the lateral position, the velocity and the game state
 * that result. The fixture's Down, Move and Up each step one frame, so the number of calls also
 * sets the time that passes. Steering needs a run under way, which is why most tests call StartRun
 * first: its touch is lifted again and leaves the card in the middle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/input/screen.h"
#include "platform/path/bezier_path.h"
#include "platform/path/vertex_path.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "runner/player/player_fixture.h"

namespace deckrunner::testing {
namespace {

using engine::Vec2;

// A button-sized interface panel over the top of the screen (screen y grows upwards).
void AddTopPanel(engine::World& world) {
  world.Module<engine::UiSystem>();
  auto& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  auto& panel = world.CreateObject("Button", &canvas.transform());
  auto& rect = panel.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  // The panel spans y 1500 to 1920, so kOverButton at y 1700 lies on it and kMiddle at y 600 does
  // not.
  rect.anchoredPosition = {0, 1500};
  rect.sizeDelta = {1080, 420};
  panel.AddComponent<engine::Image>();
}

constexpr Vec2 kOverButton{540, 1700};
constexpr Vec2 kMiddle{540, 600};

using PlayerControls = PlayerTest;

TEST_F(PlayerControls, TheFirstTouchStartsTheRunWithoutSteering) {
  Build();
  EXPECT_EQ(game().playingState, PlayingState::Idle);
  Down(kMiddle);
  EXPECT_EQ(game().playingState, PlayingState::Playing);
  EXPECT_TRUE(game().HasStarted());
  EXPECT_EQ(game().totalLevelAttempts, 1);
  // The same finger moving on: the first frame in the run only begins the drag.
  Move({740, 600});
  EXPECT_TRUE(player().isTouched);
  EXPECT_FLOAT_EQ(player().speed, 2.5f);
  // The finger's place is stored as the new origin of the drag. The 200 units moved since the
  // touch are dropped; counted as steering, they would throw the card sideways as the run begins.
  EXPECT_EQ(game().swipe, (Vec2{740, 600}));
  Step(3);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(rb().velocity.x, 0);
  // From then on the drag steers.
  Drag({740, 600}, {840, 600}, 3);
  Step(2);
  EXPECT_GT(X(), 0.05f);
  EXPECT_GT(rb().velocity.z, 0);
}

TEST_F(PlayerControls, TheRunWaitsForTheSaveAndTheRemoteSettings) {
  varfoldReady = false;
  Build();
  // A complete tap while the settings are pending is ignored, and it takes a new touch after they
  // are ready to start the run.
  Down(kMiddle);
  Up(kMiddle);
  EXPECT_EQ(game().playingState, PlayingState::Idle);
  varfoldReady = true;
  Down(kMiddle);
  EXPECT_EQ(game().playingState, PlayingState::Playing);
}

TEST_F(PlayerControls, ATouchOnTheInterfaceStartsNothingButSteersOnceRunning) {
  Build();
  AddTopPanel(world());
  // Pressing, dragging and lifting all happen on the panel, so none of the three may start the
  // run.
  Down(kOverButton);
  Drag(kOverButton, {700, 1700}, 3);
  Up({700, 1700});
  EXPECT_EQ(game().playingState, PlayingState::Idle);
  EXPECT_FLOAT_EQ(X(), 0);

  // This touch is at y 900, below the panel, and therefore does start the run. The same drag over
  // the button then steers.
  StartRun();
  Down(kOverButton);
  Drag(kOverButton, {700, 1700}, 4);
  Step(2);
  EXPECT_GT(X(), 0.05f);
}

TEST_F(PlayerControls, TwoFingersDoNothingNotEvenTheRelease) {
  Build();
  StartRun();
  Down(kMiddle);
  Drag(kMiddle, {700, 600}, 4);
  Step();
  const float drift = rb().velocity.x;
  // The runner must already be drifting, or the last check, that the drift survives the release,
  // would prove nothing.
  ASSERT_GT(drift, 0);

  Down({200, 400}, 1);
  const float x = X();
  // Finger 0 goes 400 units back to the left. If it still steered, the card would fall behind x.
  Drag({700, 600}, {300, 600}, 4);
  EXPECT_GE(X(), x) << "the second finger must stop the steering";
  // A lifting finger still counts in the frame it lifts, so the controls see two fingers here and
  // skip the release.
  Up({300, 600});
  EXPECT_TRUE(player().isTouched);
  EXPECT_GT(rb().velocity.x, 0) << "no release handling with two fingers";
}

TEST_F(PlayerControls, ReleasingStopsTheDriftButNotTheRun) {
  Build();
  StartRun();
  Down(kMiddle);
  Drag(kMiddle, {760, 600}, 4);
  Step();
  ASSERT_GT(rb().velocity.x, 0);
  const float forward = rb().velocity.z;
  Up({760, 600});
  EXPECT_FALSE(player().isTouched);
  EXPECT_FLOAT_EQ(rb().velocity.x, 0);
  EXPECT_FLOAT_EQ(rb().velocity.z, forward);
  const float x = X();
  const float z = rb().transform().position().z;
  Step(30);
  EXPECT_FLOAT_EQ(X(), x);
  // Thirty frames are half a second, so the runner should cover half its forward speed. The
  // tolerance allows for physics steps that do not line up with the frames.
  EXPECT_NEAR(rb().transform().position().z - z, 30 * kFrame * forward, 0.06f);
}

TEST_F(PlayerControls, AFingerHeldStillAfterTheStartDoesNotThrowTheCard) {
  Build();
  // A drag on another screen left an old position behind.
  game().swipe = {0, 0};
  Down(kMiddle);
  // Measured from the old {0, 0}, a touch at {540, 600} would look like a drag over half the
  // screen width. X staying at 0 shows that the touch sets a new origin.
  Step(20);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_TRUE(player().isTouched);
}

TEST_F(PlayerControls, ADragAcrossAThirdOfTheScreenTakesTheCardFromTheMiddleToAnEdge) {
  struct Case {
    std::string name;
    int screenWidth;
    float shareOfScreen;
    float minimum, maximum;
  };
  const std::vector<Case> cases = {
      {"a third of the reference screen", 1080, 1.0f / 3, 0.6f, 0.75f},
      {"a third of a half-size window", 540, 1.0f / 3, 0.6f, 0.75f},
      {"a tenth", 1080, 0.1f, 0.12f, 0.35f},
  };
  for (const Case& c : cases) {
    Fresh();
    Build();
    // The height follows at 16:9, giving 1920 for 1080 and 960 for 540. A third of the width is
    // 360 units on one screen and 180 on the other, yet both must move the card equally far, so
    // steering has to scale with the screen.
    world().Module<engine::Screen>().SetSize(c.screenWidth, c.screenWidth * 16 / 9);
    StartRun();
    const float middle = c.screenWidth / 2.0f;
    const Vec2 from{middle, 300};
    const Vec2 to{middle + c.shareOfScreen * c.screenWidth, 300};
    Down(from);
    // About a third of a second, as a quick swipe.
    float last = X();
    for (int i = 1; i <= 20; ++i) {
      // Twenty equal moves, 18 units each in the first case; the last one lands exactly on the
      // target.
      Move(from + (to - from) * (i / 20.0f));
      EXPECT_GE(X(), last - 1e-5f) << c.name << ": the card goes one way only";
      last = X();
    }
    // Half a second for the card to settle before its position is judged.
    Step(30);
    EXPECT_GE(X(), c.minimum) << c.name;
    EXPECT_LE(X(), c.maximum) << c.name;
    // Held still, the card comes to rest.
    const float rest = X();
    Step(30);
    EXPECT_NEAR(X(), rest, 0.01f) << c.name;
  }
}

// Records the widest lateral position seen after every physics step.
class LateralProbe : public engine::Component {
 public:
  // Must be set before the next Step, because Watch uses it without a check.
  PlayerController* player = nullptr;
  float widest = 0;
  void Start() override { StartRoutine(Watch()); }

 private:
  engine::Routine Watch() {
    // Runs for as long as the component lives. One frame can hold several physics steps, so
    // looking once a frame could miss a short excursion beyond the edge.
    for (;;) {
      co_await engine::WaitFixedStep{};
      widest = std::max(widest, std::abs(player->LateralPosition()));
    }
  }
};

TEST_F(PlayerControls, TheRunnerNeverLeavesTheRoadHoweverHardTheDrag) {
  for (const bool curved : {false, true}) {
    Fresh();
    Build(curved ? RunnerCourse{1, 4, true} : RunnerCourse{});
    ASSERT_EQ(player().IsCurved(), curved);
    if (curved) {
      // A curved course gets no path from the fixture, and without one the runner would stand
      // still.
      auto path = std::make_shared<engine::VertexPath>(engine::BezierPath::FromAnchors(
          {{0, 0, 0}, {0, 0, 20}, {15, 0, 35}, {30, 0, 40}, {60, 0, 40}}));
      player().SetActivePath(path);
    }
    auto& probe = world().CreateObject("Probe").AddComponent<LateralProbe>();
    probe.player = &player();
    StartRun();
    Down({540, 300});
    float widest = 0;
    // Swings of up to the full screen width within one frame, far more than the third that already
    // brings the card near the edge. The twenty frames after each give any overshoot time to show.
    for (const Vec2 to :
         {Vec2{1080, 300}, Vec2{0, 300}, Vec2{1080, 300}, Vec2{540, 300}, Vec2{0, 300}}) {
      Move(to);
      for (int i = 0; i < 20; ++i) {
        Step();
        widest = std::max(widest, std::abs(X()));
      }
    }
    EXPECT_LE(widest, 0.75f + 1e-5f) << (curved ? "curved" : "straight");
    EXPECT_LE(probe.widest, 0.75f + 1e-5f) << (curved ? "curved" : "straight");
    // Without this lower bound, a runner that never moved sideways would pass as well.
    EXPECT_GE(widest, 0.75f - 1e-5f) << "the drags reach the edge";
  }
}

}  // namespace
}  // namespace deckrunner::testing
