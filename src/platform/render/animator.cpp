/*
 * Runs a state machine whose states last a set time and may carry a clip. Callers set triggers,
 * bools and numbers at any time; LateUpdate then advances the state's clock, follows transitions,
 * drops leftover triggers and last of all applies the clip of the state it ended in. That order
 * lets a newly entered state show its first pose in the same frame. States refer to each other by
 * name, so transitions may be added before the states they lead to.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {
namespace {

constexpr std::size_t kHistoryLimit = 64;

// A missing name gives the fallback and is not added to the map.
template <class Map, class V>
V Get(const Map& map, std::string_view name, V fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}

// A std::string is built just for a new name; updating an existing one looks it up by view.
template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
  auto it = map.find(name);
  if (it == map.end())
    map.emplace(std::string(name), value);
  else
    it->second = value;
}

}  // namespace

void Animator::SetTrigger(std::string_view name) {
  Put(triggers_, name, true);
  triggerHistory_.emplace_back(name);
  if (triggerHistory_.size() > kHistoryLimit) triggerHistory_.erase(triggerHistory_.begin());
}
// A trigger that is not set is absent from the map, so erasing it is the reset, and resetting an
// unset one does nothing.
void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}
bool Animator::IsTriggerSet(std::string_view name) const {
  return Get(triggers_, name, false);
}
void Animator::SetBool(std::string_view name, bool value) {
  Put(bools_, name, value);
}
bool Animator::GetBool(std::string_view name) const {
  return Get(bools_, name, false);
}
void Animator::SetInteger(std::string_view name, int value) {
  Put(ints_, name, value);
}
int Animator::GetInteger(std::string_view name) const {
  return Get(ints_, name, 0);
}
void Animator::SetFloat(std::string_view name, float value) {
  Put(floats_, name, value);
}
float Animator::GetFloat(std::string_view name) const {
  return Get(floats_, name, 0.0f);
}

// A state with a known name is replaced in its old place, which also drops any clip it had. The
// first state added becomes the current one unless Play has already named another.
void Animator::AddState(std::string name, float duration) {
  State s;
  s.name = std::move(name);
  s.duration = std::max(0.0f, duration);
  auto it = std::find_if(states_.begin(), states_.end(),
                         [&](const State& x) { return x.name == s.name; });
  if (it != states_.end())
    *it = std::move(s);
  else
    states_.push_back(std::move(s));
  if (state_.empty()) Enter(states_.front().name);
}

void Animator::AddState(std::string name, AnimationClip clip) {
  // The length is read before the clip is moved away, and name is passed on as a copy because the
  // search below still needs it. That search finds the state AddState has just stored.
  float length = clip.length;
  AddState(name, length);
  auto it =
      std::find_if(states_.begin(), states_.end(), [&](const State& x) { return x.name == name; });
  it->hasClip = true;
  it->clip = std::move(clip);
}

// The order of adding is the order of priority: TryTransitions takes the first transition that
// fits.
void Animator::AddTransition(Transition transition) {
  transitions_.push_back(std::move(transition));
}

void Animator::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
  Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.trigger = std::move(trigger);
  AddTransition(std::move(t));
}

void Animator::AddBoolTransition(std::string from, std::string to, std::string boolName,
                                 bool value) {
  Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.boolName = std::move(boolName);
  t.boolValue = value;
  AddTransition(std::move(t));
}

void Animator::AddEndTransition(std::string from, std::string to) {
  Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.onEnd = true;
  AddTransition(std::move(t));
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  Enter(std::string(stateName));
  // A start at 0.5 in a 2-second state sets the clock to 1 second. A name with no state still
  // becomes the current one, with its clock at 0.
  if (const State* s = FindState(state_)) stateTime_ = s->duration * Clamp01(normalizedTime);
}

// Goes past 1 when the state outlasts its duration, since the clock is not wrapped.
float Animator::normalizedTime() const {
  const State* s = FindState(state_);
  return s && s->duration > 0 ? stateTime_ / s->duration : 0;
}

const Animator::State* Animator::FindState(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// The clock starts from 0, so time run over the end of the previous state is not carried across.
// The new clip's pose is written later, in LateUpdate.
void Animator::Enter(const std::string& name) {
  state_ = name;
  stateTime_ = 0;
}

void Animator::Awake() {
  if (state_.empty() && !states_.empty()) Enter(states_.front().name);
}

// Takes at most one transition and tells whether it did. A transition with several conditions
// fires as soon as one of them holds.
bool Animator::TryTransitions() {
  const State* current = FindState(state_);
  // A state with no duration does not count as ended, so an end transition out of it does not
  // fire.
  bool ended = current && current->duration > 0 && stateTime_ >= current->duration;
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != state_) continue;
    // A transition from any state does not restart the state it leads to.
    if (t.from.empty() && t.to == state_) continue;
    bool fire = false;
    if (!t.trigger.empty() && IsTriggerSet(t.trigger)) {
      fire = true;
      // Using up the trigger here means one SetTrigger drives one transition, even when several
      // hops run in a frame.
      ResetTrigger(t.trigger);
    } else if (!t.boolName.empty() && GetBool(t.boolName) == t.boolValue) {
      fire = true;
    } else if (t.onEnd && ended) {
      fire = true;
    }
    if (fire) {
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::LateUpdate() {
  const Time& time = world().time();
  float dt = (useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speed;
  // Advancing before the transitions lets an end transition fire in the same frame in which the
  // duration is reached.
  stateTime_ += dt;
  // Triggers set before this look that no transition takes are dropped after it.
  std::vector<std::string> seen;
  // The names are copied because resetting triggers erases entries from the map.
  for (const auto& [name, set] : triggers_) seen.push_back(name);
  // A few hops at most per frame, so a cycle of transitions cannot hang the frame.
  for (int hop = 0; hop < 4 && TryTransitions(); ++hop) {
  }
  for (const std::string& name : seen) ResetTrigger(name);
  if (const State* s = FindState(state_); s && s->hasClip) {
    float t = stateTime_;
    // Only the sampling time is wrapped: after 5 seconds a 2-second loop is sampled at 1, while
    // stateTime_ stays at 5 for the end test. A clip that does not loop holds its last keys.
    if (s->clip.loop && s->clip.length > 0) t = std::fmod(t, s->clip.length);
    s->clip.Apply(gameObject(), t);
  }
}

}  // namespace engine
