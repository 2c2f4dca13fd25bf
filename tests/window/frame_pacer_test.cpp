/*
 * Checks when the pacer holds a frame back and when it leaves the waiting to the display's
 * vertical sync. Nothing here sleeps or reads a real clock: a test carries its own time t, adds
 * the frame's work to it and jumps to whatever time the pacer returns. The pacer's judgement of
 * vertical sync builds up over frames, so each test or case starts with a new pacer and lets one t
 * run on through its frames.
 */
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::duration;
using std::chrono::duration_cast;

Clock::duration Seconds(double s) {
  // The cast drops any fraction of a clock tick, so on a nanosecond clock 1/60 s becomes
  // 16,666,666 ns; the expectations therefore allow a small tolerance.
  return duration_cast<Clock::duration>(duration<double>(s));
}

// Runs `frames` frames that each take `work` seconds before they are presented, sleeping as the
// pacer says, on a clock that goes on from `t`; returns the average time from one frame's start
// to the next.
double AverageFrame(FramePacer& pacer, Clock::time_point& t, int frames, double work) {
  const Clock::time_point first = t;
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point start = t;
    t += Seconds(work);
    // An empty result means present at once, so t stays where the work ended. A returned time must
    // lie after t, because a late frame has nothing left to wait for.
    if (auto next = pacer.NextFrameAt(start, t)) {
      EXPECT_GT(*next, t);
      t = *next;
    }
  }
  return duration<double>(t - first).count() / frames;
}

TEST(FramePacer, PacesToTheRateTheDisplayOrTheGameAsksFor) {
  struct Case {
    const char* what;
    int interval;
    bool accepted;
    int refresh;
    int target;
    // Simulated time up to the present call, including any wait in the swap: 1/60 stands for a
    // swap that blocks until the refresh, 0.004 for one that returns early.
    double work;
    double expected;  // seconds per frame after the first judgement
    bool displayPaces;
  };
  const Case cases[] = {
      {"vertical sync that holds: the display waits, the pacer does not", 1, true, 60, -1, 1.0 / 60,
       1.0 / 60, true},
      {"vertical sync accepted but not held: the pacer waits for the refresh", 1, true, 60, -1,
       0.004, 1.0 / 60, false},
      {"every other refresh, not held", 2, true, 60, -1, 0.004, 2.0 / 60, false},
      {"vertical sync refused: the pacer waits from the first frame", 1, false, 75, -1, 0.004,
       1.0 / 75, false},
      {"no vertical sync and a target rate", 0, true, 60, 30, 0.004, 1.0 / 30, false},
      {"no vertical sync, no target: as fast as it goes", 0, true, 60, -1, 0.004, 0.004, false},
      {"an unknown refresh rate counts as 60 hertz", 1, true, 0, -1, 0.004, 1.0 / 60, false},
      {"frames slower than the rate are not held back", 0, true, 60, 60, 0.05, 0.05, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer;
    pacer.SetVsync(c.interval, c.accepted, c.refresh);
    pacer.SetTargetFrameRate(c.target);
    Clock::time_point t{};
    // These frames let the pacer reach its judgement of vertical sync; their average is dropped
    // because frames before and after the judgement would mix. The next call measures 120 frames
    // on the same clock.
    AverageFrame(pacer, t, FramePacer::kWindow + 2, c.work);
    EXPECT_NEAR(AverageFrame(pacer, t, 120, c.work), c.expected, c.expected * 0.02);
    EXPECT_EQ(pacer.displayPaces(), c.displayPaces);
  }
}

TEST(FramePacer, AFewQuickSwapsDoNotCountAsVsyncNotHolding) {
  FramePacer pacer;
  pacer.SetVsync(1, true, 60);
  // A quarter of the frames come quickly (a swap chain filling up), the rest at the refresh.
  Clock::time_point t{};
  // Four frames take 0.002 + 3/60 s, a mean of about 13 ms against a refresh of 16.7 ms, so a
  // judgement by the mean alone could wrongly decide that vertical sync fails.
  for (int i = 0; i < 4 * FramePacer::kWindow; ++i) {
    const Clock::time_point start = t;
    t += Seconds(i % 4 == 0 ? 0.002 : 1.0 / 60);
    EXPECT_FALSE(pacer.NextFrameAt(start, t).has_value());
  }
  EXPECT_TRUE(pacer.displayPaces());
}

TEST(FramePacer, ANewVsyncSettingIsJudgedAfresh) {
  FramePacer pacer;
  pacer.SetVsync(1, true, 60);
  Clock::time_point t{};
  AverageFrame(pacer, t, 2 * FramePacer::kWindow, 0.004);
  ASSERT_FALSE(pacer.displayPaces());
  // Going through interval 0 makes the next call a real change of setting, which must clear the
  // earlier verdict before any new frame is seen.
  pacer.SetVsync(0, true, 60);
  pacer.SetVsync(1, true, 60);
  EXPECT_TRUE(pacer.displayPaces());
  // Turning it off with no target rate leaves the frames unpaced.
  pacer.SetVsync(0, true, 60);
  EXPECT_NEAR(AverageFrame(pacer, t, 50, 0.004), 0.004, 1e-6);
}

TEST(FramePacer, AFrameThatPresentsNothingWaitsARefreshAndDoesNotJudgeVsync) {
  struct Case {
    const char* what;
    int interval;
    int target;
    double expected;
  };
  const Case cases[] = {
      {"vertical sync that holds: no swap waits, so the pacer does", 1, -1, 1.0 / 60},
      {"every other refresh", 2, -1, 2.0 / 60},
      {"no vertical sync and a target rate", 0, 30, 1.0 / 30},
      {"no vertical sync, no target: one refresh rather than a busy loop", 0, -1, 1.0 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer;
    pacer.SetVsync(c.interval, true, 60);
    pacer.SetTargetFrameRate(c.target);
    Clock::time_point t{};
    double total = 0;
    for (int i = 0; i < 3 * FramePacer::kWindow; ++i) {
      const Clock::time_point start = t;
      t += Seconds(0.001);
      // The false marks a frame without a present. Its 1 ms of work would look like vertical sync
      // not holding if it were judged, yet displayPaces must still follow the interval afterwards.
      if (auto next = pacer.NextFrameAt(start, t, false)) t = *next;
      total += duration<double>(t - start).count();
    }
    EXPECT_NEAR(total / (3 * FramePacer::kWindow), c.expected, c.expected * 0.02);
    EXPECT_EQ(pacer.displayPaces(), c.interval > 0);
  }
}

}  // namespace
}  // namespace engine
