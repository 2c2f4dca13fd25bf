#pragma once

#include <chrono>
#include <optional>

namespace engine {

// Decides when the window's next frame may begin, so that the game runs at its frame rate rather
// than as fast as the machine allows. With vertical sync the display holds each swap until its
// next refresh and nothing more is needed; but a driver may accept vertical sync and not honour
// it (a software renderer, a virtual display), and then the frames come far quicker than the
// display refreshes: the pacer sees that and waits for each frame itself, at the rate vertical
// sync would have given. Without vertical sync it waits for the game's target frame rate, when
// the game sets one.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The swap interval asked for (0: none, 1: every refresh, 2: every other one), whether the
  // driver accepted it, and the display's refresh rate in hertz (0 when unknown).
  void SetVsync(int interval, bool accepted, int refreshRate);
  // Frames per second the game asks for when there is no vertical sync; 0 or less: none.
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  // Called at the end of each frame, with the moment the frame began and now: the moment the
  // next frame may begin, or nothing when it may begin at once. A frame that presented nothing
  // (its picture had not changed) was not held by the display, so it waits a whole refresh (or
  // the target frame rate's period) whatever the setting, and says nothing about vertical sync.
  std::optional<Clock::time_point> NextFrameAt(Clock::time_point frameStart, Clock::time_point now,
                                               bool presented = true);

  // Whether the display paces the frames (vertical sync asked for, accepted, and seen to hold).
  bool displayPaces() const { return interval_ > 0 && accepted_ && honoured_; }

  // Frames looked at before deciding that vertical sync does not hold, and how many of them
  // must have come in under half a refresh.
  static constexpr int kWindow = 32;
  static constexpr int kShortNeeded = 24;
  static constexpr int kUnknownRefreshRate = 60;

 private:
  void Observe(Clock::time_point frameStart);
  double Period() const;
  double UnpresentedPeriod() const;

  int interval_ = 0;
  bool accepted_ = false;
  bool honoured_ = true;
  int refreshRate_ = kUnknownRefreshRate;
  int targetFrameRate_ = -1;
  std::optional<Clock::time_point> lastStart_;
  std::optional<Clock::time_point> deadline_;
  int seen_ = 0;
  int short_ = 0;
};

}  // namespace engine
