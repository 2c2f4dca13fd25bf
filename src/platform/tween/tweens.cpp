#include "platform/tween/tweens.h"

#include <algorithm>

#include "platform/core/world.h"

namespace engine {

namespace {
constexpr std::size_t kLookAhead = 4;
}  // namespace

Tweens::~Tweens() {
  auto tweens = std::move(tweens_);
  for (auto& t : tweens) {
    t->Stop();
    t->Release();
  }
}

Tween Tweens::Add(std::shared_ptr<TweenCore> core) {
  const Time& time = world().time();
  core->Stamp(time.time, time.unscaledTime);
  tweens_.push_back(core);
  return Tween(std::move(core));
}

int Tweens::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active(); }));
}

void Tweens::AfterUpdate() {
  const Time& time = world().time();
  // Index loop over a growing list: tweens started by callbacks get their first update (at zero)
  // in this same pass.
  // Held through the list without a count of their own: nothing leaves it before DropFinished.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // Tweens lie apart in memory: asking for one a few places on while this one plays hides most
    // of the wait for it in a busy world.
    if (i + kLookAhead < tweens_.size()) tweens_[i + kLookAhead]->Prefetch();
    tweens_[i]->Advance(time.time, time.unscaledTime);
  }
  DropFinished();
}

void Tweens::DropFinished() {
  // The active ones keep their order; the finished ones go to the end of finished_, past those
  // an outer call is still releasing.
  const std::size_t first = finished_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (!tweens_[i]->active()) {
      finished_.push_back(std::move(tweens_[i]));
      continue;
    }
    if (kept != i) tweens_[kept] = std::move(tweens_[i]);
    ++kept;
  }
  tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.end());
  // Released after the list is settled: dropping a callback may destroy whatever it held, and
  // start or finish tweens. By index, since that may add to finished_.
  for (std::size_t i = first; i < finished_.size(); ++i) finished_[i]->Release();
  finished_.erase(finished_.begin() + static_cast<std::ptrdiff_t>(first), finished_.end());
}

int Tweens::KillMatching(const void* target, bool all, bool complete) {
  int killed = 0;
  std::size_t count = tweens_.size();  // tweens started by completion actions are spared
  for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> tween = tweens_[i];
    if (!tween->active() || (!all && tween->target != target)) continue;
    if (complete)
      tween->Complete();
    else
      tween->Stop();
    ++killed;
  }
  return killed;
}

Tweens* Tweens::Current() {
  World* world = World::CurrentOrNull();
  return world ? world->FindModule<Tweens>() : nullptr;
}

int Tweens::Kill(const void* target, bool complete) {
  Tweens* tweens = Current();
  return tweens && target ? tweens->KillMatching(target, false, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  Tweens* tweens = Current();
  return tweens ? tweens->KillMatching(nullptr, true, complete) : 0;
}

Tween StartTween(std::shared_ptr<TweenCore> core) {
  World* world = World::CurrentOrNull();
  if (!world || !core) return Tween();
  return world->Module<Tweens>().Add(std::move(core));
}

bool Tweens::IsTweening(const void* target) {
  Tweens* tweens = Current();
  if (!tweens || !target) return false;
  return std::any_of(tweens->tweens_.begin(), tweens->tweens_.end(),
                     [target](const auto& t) { return t->active() && t->target == target; });
}

}  // namespace engine
