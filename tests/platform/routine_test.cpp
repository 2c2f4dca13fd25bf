/*
 * Checks how coroutine routines owned by a component are started, resumed and ended. StartRoutine
 * runs the body at once up to its first wait, and each World::Step then resumes it if that wait is
 * over. The small routines report progress through references to locals of the test, which the
 * expectations read between steps. The later tests end routines from outside, through their owner,
 * and from within their own body or wait condition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace {

using engine::Component;
using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;
using engine::WaitSecondsRealtime;
using engine::WaitUntil;
using engine::WaitWhile;
using engine::World;

// Adds nothing of its own; it only gives the routines an owner.
class Host : public Component {};

// A coroutine keeps a reference parameter as a reference, so the vector must outlive the routine.
// The same holds for the routines below.
Routine CountFrames(std::vector<long>& frames, int n) {
  for (int i = 0; i < n; ++i) {
    frames.push_back(engine::World::Current().time().frameCount);
    co_await NextFrame{};
  }
}

TEST(Routines, RunToFirstWaitAtOnceThenOncePerFrame) {
  World world;
  Host& host = world.CreateObject("h").AddComponent<Host>();
  std::vector<long> frames;
  auto handle = host.StartRoutine(CountFrames(frames, 3));
  EXPECT_EQ(frames, (std::vector<long>{0}));
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_EQ(frames, (std::vector<long>{0, 1, 2}));
  EXPECT_FALSE(handle.done());
  // The last value is followed by one more wait, so a third step is needed to leave the loop.
  world.Step(0.016f);
  EXPECT_TRUE(handle.done());
}

Routine Sleep(bool& woke, float seconds) {
  co_await WaitSeconds{seconds};
  woke = true;
}

Routine SleepReal(bool& woke, float seconds) {
  co_await WaitSecondsRealtime{seconds};
  woke = true;
}

TEST(Routines, ScaledAndUnscaledSeconds) {
  World world;
  Host& host = world.CreateObject("h").AddComponent<Host>();
  bool scaled = false, real = false;
  world.time().timeScale = 0;
  host.StartRoutine(Sleep(scaled, 0.5f));
  host.StartRoutine(SleepReal(real, 0.5f));
  // 40 steps make 0.8 s of real time, enough for the 0.5 s unscaled wait, while the scaled one
  // gains nothing.
  for (int i = 0; i < 40; ++i) world.Step(0.02f);
  EXPECT_FALSE(scaled);  // the game clock is stopped
  EXPECT_TRUE(real);
  world.time().timeScale = 1;
  // 24 steps make 0.48 s, just short of 0.5 s; the step after them completes the wait.
  for (int i = 0; i < 24; ++i) world.Step(0.02f);
  EXPECT_FALSE(scaled);
  world.Step(0.02f);
  EXPECT_TRUE(scaled);
}

TEST(Routines, ZeroSecondsWaitsOneFrame) {
  World world;
  Host& host = world.CreateObject("h").AddComponent<Host>();
  bool woke = false;
  host.StartRoutine(Sleep(woke, 0));
  EXPECT_FALSE(woke);
  // Even a wait of zero gives up control, so the flag is set by the next step and not by
  // StartRoutine.
  world.Step(0.016f);
  EXPECT_TRUE(woke);
}

Routine UntilThenWhile(int& stage, const bool& flag) {
  // The flag is read through a reference each time the condition runs, so the test can change it
  // between steps.
  co_await WaitUntil{[&] { return flag; }};
  stage = 1;
  co_await WaitWhile{[&] { return flag; }};
  stage = 2;
}

TEST(Routines, UntilAndWhile) {
  World world;
  Host& host = world.CreateObject("h").AddComponent<Host>();
  int stage = 0;
  bool flag = false;
  host.StartRoutine(UntilThenWhile(stage, flag));
  world.Step(0.016f);
  EXPECT_EQ(stage, 0);
  flag = true;
  world.Step(0.016f);
  EXPECT_EQ(stage, 1);
  // The flag is still true, which is what WaitWhile holds on.
  world.Step(0.016f);
  EXPECT_EQ(stage, 1);
  flag = false;
  world.Step(0.016f);
  EXPECT_EQ(stage, 2);
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await NextFrame{};
  co_await NextFrame{};
  log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  // Awaiting a routine starts it right away, so both start lines are logged before any step.
  co_await Inner(log);
  log.push_back("outer end");
}

TEST(Routines, WaitForAnotherRoutine) {
  World world;
  Host& host = world.CreateObject("h").AddComponent<Host>();
  std::vector<std::string> log;
  host.StartRoutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  // Four steps are more than the two inner waits need, so the exact frame in which the outer
  // routine goes on is left open.
  for (int i = 0; i < 4; ++i) world.Step(0.016f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST(Routines, EndWithTheirOwner) {
  World world;
  auto& object = world.CreateObject("h");
  Host& host = object.AddComponent<Host>();
  int ticks = 0;
  auto handle = host.StartRoutine(Forever(ticks));
  world.Step(0.016f);
  // One tick comes from the start and one from the step.
  EXPECT_EQ(ticks, 2);
  object.SetActive(false);
  // Deactivating the object ends the routine at once, without waiting for a step.
  EXPECT_TRUE(handle.done());
  world.Step(0.016f);
  EXPECT_EQ(ticks, 2);

  object.SetActive(true);
  // A new routine is started here, since the handle of the first was already done.
  auto again = host.StartRoutine(Forever(ticks));
  world.Destroy(object);
  world.Step(0.016f);
  EXPECT_TRUE(again.done());
  // Read after the step that follows Destroy, so only ticks from a routine still alive could
  // change it.
  int before = ticks;
  world.Step(0.016f);
  EXPECT_EQ(ticks, before);
}

TEST(Routines, InactiveOwnerStartsNothingAndStopWorks) {
  World world;
  auto& object = world.CreateObject("h");
  Host& host = object.AddComponent<Host>();
  int ticks = 0;
  auto handle = host.StartRoutine(Forever(ticks));
  // Stopped right after its first tick, so the step does not add a second.
  handle.Stop();
  world.Step(0.016f);
  EXPECT_EQ(ticks, 1);
  object.SetActive(false);
  // The body does not even run to its first wait: the handle comes back done and the count stays
  // at 1.
  EXPECT_TRUE(host.StartRoutine(Forever(ticks)).done());
  EXPECT_EQ(ticks, 1);
}

class SelfStopper : public Component {
 public:
  int ticks = 0;
  Routine Run() {
    for (;;) {
      ++ticks;
      // The stop comes while this body is still running, so control goes on to the co_await below
      // and must not return from it.
      if (ticks == 2) StopAllRoutines();
      co_await NextFrame{};
    }
  }
};

TEST(Routines, StoppingItselfWhileRunningIsSafe) {
  World world;
  auto& s = world.CreateObject("s").AddComponent<SelfStopper>();
  auto handle = s.StartRoutine(s.Run());
  for (int i = 0; i < 4; ++i) world.Step(0.016f);
  EXPECT_TRUE(handle.done());
  EXPECT_EQ(s.ticks, 2);
}

// A wait condition runs inside the routine's frame: stopping the routine from there must neither
// free the condition while it runs nor resume the stopped routine.
class StopsFromItsCondition : public Component {
 public:
  int resumed = 0;
  Routine Run() {
    co_await WaitUntil{[this] {
      StopAllRoutines();
      return true;
    }};
    ++resumed;
  }
};

TEST(Routines, StoppingFromItsOwnWaitConditionIsSafe) {
  World world;
  auto& s = world.CreateObject("s").AddComponent<StopsFromItsCondition>();
  auto handle = s.StartRoutine(s.Run());
  // The condition returns true, so only the stop can keep the line after the wait from running.
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_TRUE(handle.done());
  EXPECT_EQ(s.resumed, 0);
}

}  // namespace
