#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/ease.h"

namespace engine {

enum class LoopType {
  Restart,  // every loop plays from the start value to the end value
  Yoyo,     // loops alternate forwards and backwards
};

// The state of one tween, shared by its Tween handles and the Tweens module. A kind of tween
// (a value, a shake, a call) derives from it and says how to read its start and apply progress.
//
// Timing: a tween runs on the world clock (scaled by default, unscaled when asked). Its time
// counts from the moment it was created, so a tween made in the middle of a frame starts at zero
// in that frame's tween update. After its delay, a tween of duration d shows its end value in the
// first update where d seconds of its clock have passed (within 10 microseconds, as the routine
// waits count), and its completion action runs in that same update, after the end value is set.
// A tween of duration 0 therefore completes in its first update.
class TweenCore {
 public:
  TweenCore(float duration, const void* target);
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // --- settings (through Tween) ----------------------------------------------------------------
  float duration() const { return duration_; }
  float delay = 0;
  Ease ease = Ease::OutQuad;
  EaseFunction easeFunction;  // an authored curve, used instead of `ease` when set
  int loops = 1;              // -1 plays forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;  // the end value is an offset from the start value
  bool unscaled = false;  // runs on unscaled time, through pauses of the game clock
  bool paused = false;
  const void* target;  // key for killing by target; may be null
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  // Everything the tween writes to must still exist; when any of these has expired the tween
  // stops without touching its target or calling back.
  std::vector<std::weak_ptr<const void>> guards;

  // --- state -----------------------------------------------------------------------------------
  bool active() const { return active_; }
  bool started() const { return started_; }
  // Seconds played after the delay.
  double played() const;
  // Length of all loops; infinite for endless loops.
  double totalDuration() const;

  // --- driving (the Tweens module) -------------------------------------------------------------
  void Stamp(double scaledClock, double unscaledClock);
  void Advance(double scaledClock, double unscaledClock);
  // Jumps to the end, applies it and calls back (does nothing to a stopped tween).
  void Complete();
  // Stops where it is, without calling back.
  void Stop() { active_ = false; }
  // Drops callbacks and target accessors once the tween is gone, so that nothing they hold stays
  // alive through them.
  void Release();
  // Asks the processor for the state the next Advance reads, without waiting for it (reading
  // anything of it here would wait).
  void Prefetch() const;

 protected:
  // Reads the start value from the target; called once, when the delay has passed.
  virtual void Startup() {}
  // Shows eased progress `eased` (0 start, 1 end; may leave [0, 1] for overshooting eases).
  virtual void Apply(float eased) = 0;
  // Runs after the end value is set and before the completion action.
  virtual void Finished() {}
  virtual void ReleaseTarget() {}

 private:
  bool TargetAlive() const;
  float EaseAt(float t) const;
  void Render(double played);
  void ApplyLoop(long loopIndex, float t);
  void Finish();

  float duration_;
  double clock_ = 0;  // seconds since creation on the tween's own clock, without pauses
  double lastScaled_ = 0;
  double lastUnscaled_ = 0;
  bool active_ = true;
  bool started_ = false;
};

}  // namespace engine
