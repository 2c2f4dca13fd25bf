/*
 * Works out when the next frame may start from the vertical sync setting and the measured gaps
 * between frames. NextFrameAt drives it: a presented frame goes through Observe first, whose
 * verdict decides whether Period asks for a wait. The last deadline carries over between calls.
 */
#include "platform/sdl/frame_pacer.h"

namespace engine {

void FramePacer::SetVsync(int interval, bool accepted, int refreshRate) {
  const int rate = refreshRate > 0 ? refreshRate : kUnknownRefreshRate;
  // Repeating the same setting keeps the counts; otherwise a call every frame would stop the
  // window from ever filling.
  if (interval == interval_ && accepted == accepted_ && rate == refreshRate_) return;
  interval_ = interval;
  accepted_ = accepted;
  refreshRate_ = rate;
  // A new setting is judged afresh.
  honoured_ = true;
  seen_ = 0;
  short_ = 0;
  lastStart_.reset();
  deadline_.reset();
}

void FramePacer::Observe(Clock::time_point frameStart) {
  // Once honoured_ turns false no more frames are measured, so that verdict stands until SetVsync
  // changes something.
  if (!(interval_ > 0 && accepted_ && honoured_)) {
    lastStart_.reset();
    return;
  }
  if (lastStart_) {
    const double took = std::chrono::duration<double>(frameStart - *lastStart_).count();
    const double refresh = static_cast<double>(interval_) / refreshRate_;
    ++seen_;
    // At 60 Hz and interval 1, a gap under about 8.3 ms counts as short.
    if (took < refresh * 0.5) ++short_;
    if (seen_ == kWindow) {
      honoured_ = short_ < kShortNeeded;
      seen_ = 0;
      short_ = 0;
    }
  }
  lastStart_ = frameStart;
}

double FramePacer::Period() const {
  if (interval_ > 0) {
    if (displayPaces()) return 0;
    return static_cast<double>(interval_) / refreshRate_;
  }
  return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0;
}

double FramePacer::UnpresentedPeriod() const {
  if (interval_ == 0 && targetFrameRate_ > 0) return 1.0 / targetFrameRate_;
  return static_cast<double>(interval_ > 0 ? interval_ : 1) / refreshRate_;
}

std::optional<FramePacer::Clock::time_point> FramePacer::NextFrameAt(Clock::time_point frameStart,
                                                                     Clock::time_point now,
                                                                     bool presented) {
  if (presented) Observe(frameStart);
  const double period = presented ? Period() : UnpresentedPeriod();
  if (period <= 0) {
    deadline_.reset();
    return std::nullopt;
  }
  const auto step =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
  // Deadlines follow each other by whole periods, so sleeping a little long once does not slow
  // the rate; a frame that ran past its slot starts the count again instead of rushing after it.
  Clock::time_point next = deadline_ ? *deadline_ + step : frameStart + step;
  // With a deadline of 100 ms, a 16 ms step and now at 120, 116 has passed: start at once, and aim
  // for 136 next.
  if (next <= now) {
    deadline_ = now;
    return std::nullopt;
  }
  deadline_ = next;
  return next;
}

}  // namespace engine
