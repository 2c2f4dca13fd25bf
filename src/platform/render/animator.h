#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animation_clip.h"

namespace engine {

// A state machine driven by named parameters: triggers, bools, integers and floats. States may
// carry a clip (which it plays on the object) and a duration; transitions fire on a trigger, on a
// bool value or when the state's time is up. A trigger stays set until a transition uses it or
// until the state logic has looked at it once (the LateUpdate after it was set), so a trigger that
// nothing listens to does not fire later by surprise.
class Animator : public Component {
 public:
  struct Transition {
    std::string from;  // "" for any state
    std::string to;
    std::string trigger;   // fires on this trigger, when set
    std::string boolName;  // or while this bool has boolValue, when set
    bool boolValue = true;
    bool onEnd = false;  // or when the state's time is up
  };

  float speed = 1.0f;
  bool useUnscaledTime = false;

  // --- parameters ---------------------------------------------------------------------------
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Every trigger ever set on this animator, latest last (the last 64), for tests and dumps.
  const std::vector<std::string>& triggerHistory() const { return triggerHistory_; }

  // --- states -------------------------------------------------------------------------------
  // The first state added is the entry state. Adding a state again replaces it.
  void AddState(std::string name, float duration = 0);
  // A state that plays a clip; its duration is the clip's length.
  void AddState(std::string name, AnimationClip clip);
  void AddTransition(Transition transition);
  // The usual kinds; `from` "" means from any state.
  void AddTriggerTransition(std::string from, std::string to, std::string trigger);
  void AddBoolTransition(std::string from, std::string to, std::string boolName, bool value = true);
  void AddEndTransition(std::string from, std::string to);
  // Jumps to a state now (a state that was never added is still entered, with no clip).
  void Play(std::string_view stateName, float normalizedTime = 0);
  const std::string& currentState() const { return state_; }
  // Seconds in the current state, scaled by speed.
  float stateTime() const { return stateTime_; }
  // Fraction of the state's duration elapsed (0 when it has none).
  float normalizedTime() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  struct State {
    std::string name;
    float duration = 0;
    bool hasClip = false;
    AnimationClip clip;
  };
  const State* FindState(std::string_view name) const;
  void Enter(const std::string& name);
  bool TryTransitions();

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::vector<std::string> triggerHistory_;
  std::string state_;
  float stateTime_ = 0;
};

}  // namespace engine
