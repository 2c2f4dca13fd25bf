#pragma once

#include <memory>
#include <vector>

#include "platform/core/world_module.h"
#include "platform/tween/tween.h"

namespace engine {

// The world module that plays every tween, once per frame after the components' Update and the
// routines (see TweenCore for the timing). Tweens live until they complete or are killed, or
// until their target is destroyed; scene loads leave the others running.
//
// Callbacks may start, complete or kill any tween, including their own: a killed tween is only
// marked, and dropped after the update.
class Tweens : public WorldModule {
 public:
  explicit Tweens(World& world) : WorldModule(world) {}
  ~Tweens() override;

  // Starts playing a tween whose clock begins now.
  Tween Add(std::shared_ptr<TweenCore> core);
  // Number of tweens still active.
  int ActiveCount() const;

  void AfterUpdate() override;

  // The operations below act on the tweens of the current world and do nothing without one.
  // Kills every tween whose target key is `target`; with complete, each first jumps to its end and
  // runs its completion action. Returns how many were killed. A null key matches nothing.
  static int Kill(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);

 private:
  static Tweens* Current();
  int KillMatching(const void* target, bool all, bool complete);
  void DropFinished();

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  // Finished tweens waiting to be released, kept so that dropping them allocates nothing.
  std::vector<std::shared_ptr<TweenCore>> finished_;
};

// Plays a tween in the current world's Tweens module; an empty handle when no world exists.
Tween StartTween(std::shared_ptr<TweenCore> core);

}  // namespace engine
