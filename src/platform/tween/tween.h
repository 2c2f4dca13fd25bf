#pragma once

#include <functional>
#include <memory>

#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"

namespace engine {

class Component;
class GameObject;

// A handle on a running tween; cheap to copy, all copies share the tween. Setters return the
// handle so that they chain: DOMove(t, to, 0.5f).SetEase(Ease::Linear).OnComplete(done).
// An empty handle (a tween made while no world exists) ignores every call. A handle outlives its
// tween safely: once the tween has completed or been killed, IsActive() is false and the calls do
// nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  Tween SetEase(Ease ease) const;
  Tween SetEase(EaseFunction curve) const;
  // Seconds to wait before starting; the start value is read when the wait is over.
  Tween SetDelay(float seconds) const;
  // Number of plays; -1 loops forever. 0 counts as 1.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  // The end value becomes an offset added to the start value.
  Tween SetRelative(bool relative = true) const;
  // Runs on unscaled time, so it keeps going while the game clock is slowed or stopped.
  Tween SetUnscaled(bool unscaled = true) const;
  // Key used by Tweens::Kill and Tweens::IsTweening; factories set it to what they animate.
  Tween SetTarget(const void* key) const;
  // Stops the tween silently once the object, component or shared thing is destroyed; use it for
  // tweens whose callbacks reach into that thing.
  Tween SetLink(GameObject& object) const;
  Tween SetLink(Component& component) const;
  Tween SetLink(std::weak_ptr<const void> thing) const;
  // Runs after the final value is set, once.
  Tween OnComplete(std::function<void()> action) const;
  // Runs after each update of the value, the final one included.
  Tween OnUpdate(std::function<void()> action) const;

  // Stops the tween; with complete, first jumps to the end and runs the completion action.
  void Kill(bool complete = false) const;
  // Jumps to the end value and runs the completion action. An endless tween ends at the end value
  // of its first loop.
  void Complete() const;
  void Pause() const;
  void Play() const;

  // Not yet completed or killed (also while waiting out its delay or paused).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds played after the delay; with includeLoops false, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Length of one play, or of all loops with includeLoops (infinite when endless).
  float Duration(bool includeLoops = true) const;
  const void* target() const { return core_ ? core_->target : nullptr; }

  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& other) const { return core_ == other.core_; }
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 private:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
