/*
 * Forwards the calls made on a tween handle to the TweenCore that its copies share, after checking
 * that there is one. Settings that shape the start, delay and relative, are accepted only until
 * the core has started, and links and callbacks only while it is active. The core reads the
 * settings when it next advances, so a chain of setters right after creation takes effect before
 * the first update.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {

Tween Tween::SetEase(Ease ease) const {
  if (core_) {
    core_->ease = ease;
    // EaseAt prefers a curve whenever one is set, so it must be cleared for the named ease to
    // count.
    core_->easeFunction = nullptr;
  }
  return *this;
}

Tween Tween::SetEase(EaseFunction curve) const {
  if (core_) core_->easeFunction = std::move(curve);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (core_ && !core_->started()) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  if (core_) {
    // Any negative count becomes -1, and 0 becomes 1.
    core_->loops = count < 0 ? -1 : std::max(1, count);
    core_->loopType = type;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  // Startup has already used this flag to work out the end value, so a later change would come too
  // late.
  if (core_ && !core_->started()) core_->relative = relative;
  return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween Tween::SetTarget(const void* key) const {
  if (core_) core_->target = key;
  return *this;
}

Tween Tween::SetLink(GameObject& object) const {
  return SetLink(std::weak_ptr<const void>(object.weak_from_this()));
}

Tween Tween::SetLink(Component& component) const {
  return SetLink(std::weak_ptr<const void>(component.weak_from_this()));
}

Tween Tween::SetLink(std::weak_ptr<const void> thing) const {
  // Guards add up: a second link doesn't replace the first, and the tween stops as soon as one of
  // them expires.
  if (core_ && core_->active()) core_->guards.push_back(std::move(thing));
  return *this;
}

Tween Tween::OnComplete(std::function<void()> action) const {
  if (core_ && core_->active()) core_->onComplete = std::move(action);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> action) const {
  if (core_ && core_->active()) core_->onUpdate = std::move(action);
  return *this;
}

void Tween::Kill(bool complete) const {
  if (!core_) return;
  if (complete)
    core_->Complete();
  else
    core_->Stop();
}

void Tween::Complete() const {
  if (core_) core_->Complete();
}

void Tween::Pause() const {
  // Clocks are still stamped during a pause, so Play resumes without a jump.
  if (core_) core_->paused = true;
}

void Tween::Play() const {
  if (core_) core_->paused = false;
}

bool Tween::IsActive() const {
  return core_ && core_->active();
}

bool Tween::IsPlaying() const {
  return IsActive() && !core_->paused;
}

float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  double played = core_->played();
  if (!includeLoops && core_->duration() > 0 && played < core_->totalDuration()) {
    // With a duration of 2 and 3 loops, 5 seconds played gives 1. At the full 6 the remainder
    // would be 0, so the branch below caps it to 2 instead.
    played = std::fmod(played, static_cast<double>(core_->duration()));
  } else if (!includeLoops) {
    played = std::min(played, static_cast<double>(core_->duration()));
  }
  return static_cast<float>(played);
}

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return includeLoops ? static_cast<float>(core_->totalDuration()) : core_->duration();
}

}  // namespace engine
