/*
 * Checks how the camera rig moves: which framing each playing state selects, how fast the camera
 * eases there, what keeps it still, and how the rig attaches to the runner. Most tests build a
 * small rig with round numbers, set the playing state, run physics steps and read the camera's
 * local position, turn and field of view. Expected values follow from the rig's starting view, at
 * (0, 9, -9) with a field of view of 70. Loops call Fresh() so that each case starts from that
 * view again.
 */
#include <gtest/gtest.h>

#include "camera_rig_fixture.h"
#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"
#include "runner/player/player_controller.h"

namespace deckrunner::testing {
namespace {

using engine::Vec3;

TEST_F(CameraRigTest, EachStateEasesTowardsItsOwnFraming) {
  struct Case {
    PlayingState state;
    bool furtherAway;
    int angle;
    // Used by the fighting state alone, which takes its step from its own counter and not from the
    // angle setting.
    int fightStep;
    Vec3 position;
    Vec3 rotation;
    float fieldOfView;
  };
  // The further-away switch changes the playing framing only; the playing field of view is the
  // zoom setting, the end-of-level states use their own.
  const Case cases[] = {
      {PlayingState::Playing, false, 0, 0, {0, 1, -2}, {10, 0, 0}, 58},
      {PlayingState::Playing, false, 1, 0, {1, 2, -3}, {20, 0, 0}, 58},
      {PlayingState::Playing, true, 1, 0, {1, 6, -3}, {20, 0, 0}, 58},
      {PlayingState::Eol, true, 1, 0, {3, 1, -2}, {10, 0, 0}, 40},
      {PlayingState::Winning, true, 0, 0, {4, 1, -2}, {10, 0, 0}, 40},
      {PlayingState::Losing, false, 0, 0, {5, 1, -2}, {10, 0, 0}, 40},
      {PlayingState::Fighting, true, 0, 3, {13, 4, -5}, {40, 0, 0}, 55},
  };
  for (const Case& c : cases) {
    // The settings are made before the rig is built, as a loaded game would have them.
    CameraHolder& holder = Ready(SmallRig(), [&](GameManager& g) {
      g.camera_further_away = c.furtherAway;
      g.camera_angle = c.angle;
      g.camera_zoom = 58;
    });
    holder.fightingTransformState.stepCount = c.fightStep;
    game().playingState = c.state;
    PhysicsSteps();
    engine::Transform& view = View(holder).transform();
    EXPECT_TRUE(Near(view.localPosition(), c.position)) << static_cast<int>(c.state);
    // Compares the turn between the two orientations, not the raw angles, because the same pitch
    // can read as -10 or as 350.
    EXPECT_LT(TurnBetween(view.localEulerAngles(), c.rotation), 0.1f);
    EXPECT_FLOAT_EQ(View(holder).fieldOfView, c.fieldOfView) << static_cast<int>(c.state);
    Fresh();
  }
}

TEST_F(CameraRigTest, SmoothTimeOfAWholeStepJumpsAndLessEasesPartWay) {
  // 50 x 0.02 = 1: there in one step, exactly. 25 x 0.02 = 0.5: half way.
  CameraHolder& jumping = Ready(SmallRig(50));
  game().playingState = PlayingState::Playing;
  PhysicsSteps();
  // Exact equality is intended: a full step must land on the target, not merely near it.
  EXPECT_EQ(View(jumping).transform().localPosition(), (Vec3{0, 1, -2}));
  EXPECT_EQ(View(jumping).fieldOfView, 65.0f);

  Fresh();
  CameraHolder& easing = Ready(SmallRig(25));
  game().playingState = PlayingState::Playing;
  PhysicsSteps();
  // Half way from (0, 9, -9) to (0, 1, -2); the field of view likewise goes from 70 to 67.5 on its
  // way to 65.
  EXPECT_TRUE(Near(View(easing).transform().localPosition(), {0, 5, -5.5f}));
  EXPECT_NEAR(View(easing).fieldOfView, 67.5f, 1e-4f);
  // Each step halves what remains, so after 31 steps in all the first gap of 8 units is far below
  // the tolerance.
  PhysicsSteps(30);
  EXPECT_TRUE(Near(View(easing).transform().localPosition(), {0, 1, -2}, 1e-3f));
}

TEST_F(CameraRigTest, AnglesEaseTheShortWayRoundThroughZero) {
  // The camera starts pitched up by 10 degrees (read back as 350) and eases half way towards a
  // pitch of 10 down: half way is level, not a half turn.
  auto rig = SmallRig(25);
  rig->camera.rotation = {-10, 0, 0};
  CameraHolder& holder = Ready(rig);
  game().playingState = PlayingState::Playing;
  PhysicsSteps();
  // Averaging 350 and 10 as plain numbers would give 180 and turn the camera round; the short way
  // gives 0.
  EXPECT_LT(TurnBetween(View(holder).transform().localEulerAngles(), {0, 0, 0}), 0.01f);
}

TEST_F(CameraRigTest, CameraStaysPutWhenItsStateHasNoFraming) {
  struct Case {
    const char* why;
    PlayingState state;
    std::function<void(CameraHolder&)> set;
  };
  const Case cases[] = {
      {"idle", PlayingState::Idle, [](CameraHolder&) {}},
      {"battling", PlayingState::Battling, [](CameraHolder&) {}},
      {"recording", PlayingState::Playing, [](CameraHolder& h) { h.isRecording = true; }},
      {"end of level not framed", PlayingState::Eol,
       [](CameraHolder& h) { h.isEolAvailable = false; }},
  };
  for (const Case& c : cases) {
    CameraHolder& holder = Ready();
    // Applied after the rig is ready, so the flags are changed on the live holder and must take
    // effect from the next physics step.
    c.set(holder);
    game().playingState = c.state;
    PhysicsSteps(5);
    // Compared exactly, because a camera that is left alone keeps its starting values to the last
    // bit.
    EXPECT_EQ(View(holder).transform().localPosition(), (Vec3{0, 9, -9})) << c.why;
    EXPECT_EQ(View(holder).fieldOfView, 70.0f) << c.why;
    Fresh();
  }
}

TEST_F(CameraRigTest, SettingsOutsideTheAuthoredStepsStayOnTheNearestStep) {
  CameraHolder& holder = Ready(SmallRig(), [](GameManager& g) {
    g.camera_angle = 9;
    g.camera_zoom = 500;
  });
  game().playingState = PlayingState::Playing;
  PhysicsSteps();
  // The small rig has playing steps 0 and 1, so angle 9 falls back to step 1. The zoom of 500
  // stops at 179, the highest field of view that the rig file accepts too.
  EXPECT_TRUE(Near(View(holder).transform().localPosition(), {1, 2, -3}));
  EXPECT_FLOAT_EQ(View(holder).fieldOfView, 179);

  // The last fighting step is 4, so a count of 12 stays there.
  holder.fightingTransformState.stepCount = 12;
  game().playingState = PlayingState::Fighting;
  PhysicsSteps();
  EXPECT_TRUE(Near(View(holder).transform().localPosition(), {14, 5, -6}));
}

TEST_F(CameraRigTest, RigRidesWithTheRunnersHandsFromItsFirstFrame) {
  StartGame();
  engine::GameObject* hands = nullptr;
  {
    engine::World::SpawnScope scope(world());
    engine::GameObject& runner = world().CreateObject("Player");
    hands = &world().CreateObject("Hands Holder", &runner.transform());
    runner.AddComponent<PlayerController>().handsHolder = *hands;
  }
  // Spawned without a frame, so that the moment before the rig attaches can be seen: it has no
  // parent yet.
  CameraHolder& holder = SpawnRig(SmallRig());
  EXPECT_EQ(holder.transform().parent(), nullptr);
  Step();
  EXPECT_EQ(holder.transform().parent(), &hands->transform());
  // The rig sits exactly on the hands, so the camera's framing is measured from them.
  EXPECT_EQ(holder.transform().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(CameraRigTest, DumpShowsTheFramingInUseWhileTheRigLives) {
  CameraHolder& holder = Ready(SmallRig(), [](GameManager& g) { g.camera_angle = 1; });
  nlohmann::json idle = *engine::StateDump::Capture("CameraHolder");
  // The game is not yet playing, so no framing is in use even though an angle has already been
  // chosen.
  EXPECT_EQ(idle["state"], "none");
  EXPECT_EQ(idle["framing"], false);
  game().playingState = PlayingState::Playing;
  PhysicsSteps();
  nlohmann::json playing = *engine::StateDump::Capture("CameraHolder");
  EXPECT_EQ(playing["state"], "playing");
  EXPECT_EQ(playing["step"], 1);
  EXPECT_EQ(playing["framing"], true);
  EXPECT_EQ(playing["position"], nlohmann::json::array({1.0f, 2.0f, -3.0f}));
  EXPECT_EQ(playing["fieldOfView"], 65.0f);
  EXPECT_EQ(playing["wind"], false);
  // The section must vanish together with the rig; the frame after this call lets the destruction
  // take effect before the dump is read again.
  world().Destroy(holder.gameObject());
  Step();
  EXPECT_FALSE(engine::StateDump::Capture("CameraHolder"));
}

}  // namespace
}  // namespace deckrunner::testing
