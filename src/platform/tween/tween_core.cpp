/*
 * Drives a tween from clock readings to applied values. Stamp records the clocks, then Advance
 * adds the time since the last reading and, once the delay is over, Render runs Startup once and
 * turns the time into a loop and a position in it. Finish is the shared ending for time running
 * out and for Complete.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame times are floats summed into a double clock; this much short of a boundary counts as on
// it, the same allowance the routine waits make.
constexpr double kTolerance = 1e-5;
}  // namespace

TweenCore::TweenCore(float duration, const void* target)
    : target(target), duration_(std::max(0.0f, duration)) {}

double TweenCore::totalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration_) * std::max(1, loops);
}

double TweenCore::played() const {
  return std::clamp(clock_ - static_cast<double>(delay), 0.0, totalDuration());
}

void TweenCore::Stamp(double scaledClock, double unscaledClock) {
  lastScaled_ = scaledClock;
  lastUnscaled_ = unscaledClock;
}

bool TweenCore::TargetAlive() const {
  return std::none_of(guards.begin(), guards.end(), [](const auto& g) { return g.expired(); });
}

float TweenCore::EaseAt(float t) const {
  if (!easeFunction) return Evaluate(ease, t);
  // The ends are pinned, so a curve that misses 0 or 1 still starts and ends on the exact values.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return easeFunction(t);
}

void TweenCore::Advance(double scaledClock, double unscaledClock) {
  double dt = unscaled ? unscaledClock - lastUnscaled_ : scaledClock - lastScaled_;
  // Both clocks are stamped even when paused, so neither resuming nor switching clocks adds the
  // time in between.
  Stamp(scaledClock, unscaledClock);
  if (!active_ || paused) return;
  if (!TargetAlive()) {
    Stop();
    return;
  }
  clock_ += std::max(0.0, dt);
  if (clock_ + kTolerance < delay) return;
  Render(std::max(0.0, clock_ - delay));
}

void TweenCore::Render(double played) {
  if (!started_) {
    started_ = true;
    Startup();
  }
  if (played + kTolerance >= totalDuration()) {
    Finish();
    return;
  }
  if (duration_ <= 0) {
    ApplyLoop(0, 1.0f);  // an endless tween of no length holds its end value
  } else {
    // With a duration of 1, 2.5 seconds is loop 2 at 0.5. At 0.999995 the tolerance already
    // selects loop 1, and the max below turns the slightly negative remainder into 0.
    auto loop = static_cast<long>(std::floor((played + kTolerance) / duration_));
    double inLoop = std::max(0.0, played - static_cast<double>(loop) * duration_);
    ApplyLoop(loop, static_cast<float>(std::min(1.0, inLoop / duration_)));
  }
  if (onUpdate) onUpdate();
}

void TweenCore::ApplyLoop(long loopIndex, float t) {
  bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
  // Time is reversed before easing, so a backward loop retraces the forward one.
  Apply(EaseAt(backwards ? 1.0f - t : t));
}

void TweenCore::Complete() {
  if (!active_) return;
  if (!TargetAlive()) {
    Stop();
    return;
  }
  Finish();
}

void TweenCore::Finish() {
  // Cleared first, so a callback that kills or completes this tween again finds it inactive.
  active_ = false;
  if (!started_) {
    started_ = true;
    Startup();
  }
  // The last loop's index decides the final value: a Yoyo with 2 loops ends on index 1, back at
  // the start.
  ApplyLoop(loops < 0 ? 0 : std::max(1, loops) - 1, 1.0f);
  Finished();
  if (onUpdate) onUpdate();
  // Moved out before the call, so the running action survives if it releases or replaces
  // onComplete.
  auto done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
}

void TweenCore::Prefetch() const {
  const char* self = reinterpret_cast<const char*>(this);
  // Prefetches are hints that don't fault, so reaching past the end of a smaller object is
  // harmless.
  __builtin_prefetch(self);
  __builtin_prefetch(self + 64);
  __builtin_prefetch(self + 128);
  __builtin_prefetch(self + 192);
}

void TweenCore::Release() {
  // A callback may hold a handle to this very tween; dropping it breaks that cycle.
  onUpdate = nullptr;
  onComplete = nullptr;
  easeFunction = nullptr;
  guards.clear();
  ReleaseTarget();
}

}  // namespace engine
