/*
 * Checks when tweens advance, wait, loop, pause and finish, using a single object whose local x
 * stands for progress. The fixture steps the world by hand, so elapsed time is the sum of the
 * frame times, and linear easing makes x easy to work out from it. Callbacks write to locals of
 * the test, which shows both the order of events and the frame they fall on. Handles returned by
 * the tween calls are used to query, pause, complete or kill a running tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tweening.h"

namespace {

using engine::Component;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;
using engine::World;

class TweenTiming : public ::testing::Test {
 protected:
  void Steps(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  float X() const { return t.localPosition().x; }

  // The order of these members matters: object is created in world, and t is taken from object.
  World world;
  GameObject& object = world.CreateObject("Mover");
  Transform& t = object.transform();
};

TEST_F(TweenTiming, ReachesTheEndOnTheFrameItsDurationIsUpAndCompletesThere) {
  std::vector<std::string> log;
  // Four frames log four updates and one completion, five entries in all. The strings carry x as
  // it was inside the callback, so they show what the position already was at that moment.
  Tween tween = engine::DOLocalMoveX(t, 1.0f, 1.0f)
                    .SetEase(Ease::Linear)
                    .OnUpdate([&] { log.push_back("update " + std::to_string(X())); })
                    .OnComplete([&] { log.push_back("complete " + std::to_string(X())); });
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(tween.target(), &t);
  Steps(3);
  EXPECT_FLOAT_EQ(X(), 0.75f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.75f);
  EXPECT_TRUE(tween.IsPlaying());
  Steps(1);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_FALSE(tween.IsActive());
  // The final value is set before the last update callback and the completion action.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[3], "update 1.000000");
  EXPECT_EQ(log[4], "complete 1.000000");
  Steps(2);
  // Still five entries after two more frames: a finished tween calls nothing again, and the module
  // no longer counts it as active.
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(world.Module<Tweens>().ActiveCount(), 0);
}

TEST_F(TweenTiming, FrameTimesThatAddUpToTheDurationCompleteOnTime) {
  int completedAt = 0;
  engine::DOLocalMoveX(t, 7.0f, 7.0f).OnComplete([&] {
    completedAt = static_cast<int>(world.time().frameCount);
  });
  // Set above the 0.7 second frames used below, so that they can count in full.
  world.time().maximumDeltaTime = 1.0f;
  Steps(10, 0.7f);  // 0.7f ten times sums to a hair under 7
  // The rounding error in the sum must not push completion into an eleventh frame. The tenth step
  // has frame count 10.
  EXPECT_EQ(completedAt, 10);
  EXPECT_EQ(X(), 7.0f);
}

class StartsTweenInUpdate : public Component {
 public:
  void Update() override {
    // Starts a tween only while the handle has no core, so the Updates that follow do not start a
    // second one over the first.
    if (!tween.core()) tween = engine::DOLocalMoveX(transform(), 1.0f, 0.5f).SetEase(Ease::Linear);
  }
  Tween tween;
};

TEST_F(TweenTiming, ATweenStartedDuringAFrameCountsFromThatMoment) {
  auto& starter = object.AddComponent<StartsTweenInUpdate>();
  // If this frame's quarter second counted, x would already be 0.5 here.
  Steps(1);  // created in this frame's Update: nothing of this frame's time is its own
  EXPECT_EQ(X(), 0.0f);
  EXPECT_TRUE(starter.tween.IsActive());
  Steps(1);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  Steps(1);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_FALSE(starter.tween.IsActive());
}

TEST_F(TweenTiming, ZeroDurationCompletesOnTheNextUpdate) {
  bool done = false;
  // Even with no duration the call itself changes nothing: the position and the completion action
  // both wait for the next step.
  Tween tween = engine::DOLocalMove(t, Vec3{1, 2, 3}, 0.0f).OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_EQ(t.localPosition(), (Vec3{0, 0, 0}));
  Steps(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenTiming, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  // The delay takes two frames. The object is moved after the first, and the tween has to start
  // from x = 2 instead of the 0 it had when the tween was made.
  Tween tween = engine::DOLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Steps(1);
  t.SetLocalPosition({2, 0, 0});  // moved while the tween waits
  Steps(1);
  EXPECT_EQ(X(), 2.0f);  // the delay is just over: progress 0 from the new start
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.0f);
  // Half of the one second has passed, so x is 2 + (10 - 2) * 0.5 = 6. A start value read at
  // creation would give 5.
  Steps(2);
  EXPECT_FLOAT_EQ(X(), 6.0f);
  Steps(2);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart) {
  t.SetLocalPosition({3, 0, 0});
  // The end is 3 + 2 = 5, not 2. Only the end is checked, so the default ease does not matter.
  engine::DOLocalMoveX(t, 2.0f, 0.5f).SetRelative();
  Steps(2);
  EXPECT_EQ(X(), 5.0f);
}

TEST_F(TweenTiming, LoopsRestartAndYoyo) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // x after each 0.25 s frame of a 0.5 s tween from 0 to 1
    bool activeAfter;
  };
  // A frame that falls exactly between two loops shows the start of the next one: Restart reads 0
  // after 0.5 seconds, not 1. The last loop stays on its own end, which for Yoyo is 0 after two
  // loops and 1 after three. In the finite cases the repeated last value is one extra frame after
  // completion.
  const Case cases[] = {
      {LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, false},
      {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, false},
      {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, false},
      {LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    // Type and loop count folded into one number. The loop counts lie between -1 and 3, so
    // multiplying the type by 10 keeps the cases apart.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    t.SetLocalPosition({});
    int completions = 0;
    Tween tween = engine::DOLocalMoveX(t, 1.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completions; });
    for (float x : c.expected) {
      Steps(1);
      EXPECT_FLOAT_EQ(X(), x);
    }
    EXPECT_EQ(tween.IsActive(), c.activeAfter);
    // The endless tween must not have completed, while the finite ones complete once, not once for
    // each loop.
    EXPECT_EQ(completions, c.activeAfter ? 0 : 1);
    // The endless case is still running here, and its callback refers to completions, which goes
    // out of scope with this iteration.
    tween.Kill();
  }
}

TEST_F(TweenTiming, CompletingAnEndlessTweenEndsItAtItsEndValue) {
  bool done = false;
  Tween tween = engine::DOLocalMoveX(t, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    done = true;
  });
  // The plain duration covers all loops and is infinite here, while false asks for a single loop.
  // Elapsed works the same way: after 0.75 seconds it is 0.75 in all and 0.25 into the second
  // loop.
  EXPECT_TRUE(std::isinf(tween.Duration()));
  EXPECT_FLOAT_EQ(tween.Duration(false), 0.5f);
  Steps(3);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.75f);
  EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.25f);
  // Completes at once, without a step. The second loop was on its way back towards 0, yet x goes
  // to the end value 1.
  tween.Complete();
  EXPECT_TRUE(done);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, ScaledTweensStopWithTheGameClockAndUnscaledOnesKeepGoing) {
  GameObject& other = world.CreateObject("Other");
  Tween scaled = engine::DOLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween unscaled =
      engine::DOLocalMoveX(other.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
  Steps(1);
  // With the game clock stopped, the scaled tween stays at 0.25 while the unscaled one goes on
  // from 0.25 to 0.75 in two frames and finishes on the next.
  world.time().timeScale = 0;
  Steps(2);
  EXPECT_FLOAT_EQ(X(), 0.25f);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0.75f);
  Steps(1);
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_TRUE(scaled.IsActive());
  world.time().timeScale = 0.5f;
  // At half speed two frames are worth 0.25 seconds, which takes x from 0.25 to 0.5.
  Steps(2);
  EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(TweenTiming, PausedTweensHoldTheirTime) {
  Tween tween = engine::DOLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  Steps(1);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // Four frames would be enough to finish the tween if paused time counted.
  Steps(4);
  EXPECT_FLOAT_EQ(X(), 0.25f);
  tween.Play();
  Steps(1);
  EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(TweenTiming, AuthoredCurvesShapeProgressAndStillLandOnTheEnds) {
  // A curve that does not itself end at 1: the tween still lands on its end value.
  engine::DOLocalMoveX(t, 8.0f, 1.0f).SetEase([](float p) { return p * p * 0.5f; });
  // At p = 0.5 the curve gives 0.125, so x is 1. At p = 1 it gives 0.5, which would leave x at 4
  // if the end were not set directly.
  Steps(2);
  EXPECT_FLOAT_EQ(X(), 8.0f * 0.125f);
  Steps(2);
  EXPECT_EQ(X(), 8.0f);
}

}  // namespace
