/*
 * Builds the animation clips for the tutorial hand and the message panel and hooks them to
 * triggers. Hand clips loop and drive the position and scale of the child named "Finger", with a
 * smaller scale standing for a press. Message clips scale the panel itself and do not ask to loop.
 * The trigger names must match the strings that TutorialManager fires, or a request would start no
 * clip.
 */
#include "tutorial/gesture_animations.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Vec3;
using Property = AnimationClip::Property;
using Keys = std::vector<AnimationClip::Key>;

// Where the overlay template places the finger, in the canvas's units.
constexpr float kRestX = 540;
constexpr float kRestY = 760;
constexpr float kPressed = 0.8f;

// Gives a position relative to the rest point: At(0, -220) is (540, 540), and At(0, 220) is (540,
// 980).
Vec3 At(float dx, float dy) {
  return Vec3(kRestX + dx, kRestY + dy, 0);
}
Vec3 Scaled(float s) {
  return Vec3(s, s, 1);
}

AnimationClip Looping(std::string name, float length) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = true;
  return clip;
}

// Pressed down at the start, carried over the screen, lifted at the end, then back.
AnimationClip Swipe(std::string name, Vec3 from, Vec3 to) {
  // The finger waits at the start until 0.25 s, travels for 0.8 s, then stays at the end point
  // until the loop restarts at 1.6 s.
  AnimationClip clip = Looping(std::move(name), 1.6f);
  clip.Add(Property::AnchoredPosition, {{0, from}, {0.25f, from}, {1.05f, to}, {1.6f, to}},
           "Finger");
  // The press is complete at 0.2 s, before the travel begins, and the lift starts only at 1.05 s,
  // when the travel ends.
  clip.Add(Property::LocalScale,
           {{0, Scaled(1)},
            {0.2f, Scaled(kPressed)},
            {1.05f, Scaled(kPressed)},
            {1.25f, Scaled(1)},
            {1.6f, Scaled(1)}},
           "Finger");
  return clip;
}

// Two presses, lowest at 0.12 and 0.52 s after `start`; the last key, at 0.64 s, leaves the finger
// lifted.
Keys Taps(float start) {
  return {{start, Scaled(1)},        {start + 0.12f, Scaled(kPressed)}, {start + 0.24f, Scaled(1)},
          {start + 0.4f, Scaled(1)}, {start + 0.52f, Scaled(kPressed)}, {start + 0.64f, Scaled(1)}};
}

AnimationClip TapTap() {
  AnimationClip clip = Looping("Tap Tap", 1.3f);
  Keys keys = Taps(0);
  // Repeats the lifted scale at the clip's end, which gives a pause of 0.66 s between pairs of
  // taps.
  keys.push_back({1.3f, Scaled(1)});
  clip.Add(Property::LocalScale, std::move(keys), "Finger");
  // The single key puts the finger back at its rest point, since a swipe played before may have
  // left it elsewhere.
  clip.Add(Property::AnchoredPosition, {{0, At(0, 0)}}, "Finger");
  return clip;
}

AnimationClip Hold() {
  AnimationClip clip = Looping("Hold", 2.0f);
  clip.Add(Property::LocalScale,
           {{0, Scaled(1)},
            {0.25f, Scaled(kPressed)},
            {1.5f, Scaled(kPressed)},
            {1.75f, Scaled(1)},
            {2.0f, Scaled(1)}},
           "Finger");
  clip.Add(Property::AnchoredPosition, {{0, At(0, 0)}}, "Finger");
  return clip;
}

AnimationClip HoldOrTap() {
  AnimationClip clip = Looping("Hold Or Tap", 3.0f);
  Keys keys = Taps(0);
  // Keeps the finger lifted from 0.64 to 1.0 s. Without this key the press due at 1.25 s would
  // begin right after the second tap and blur the two gestures.
  keys.push_back({1.0f, Scaled(1)});
  keys.push_back({1.25f, Scaled(kPressed)});
  keys.push_back({2.5f, Scaled(kPressed)});
  keys.push_back({2.75f, Scaled(1)});
  keys.push_back({3.0f, Scaled(1)});
  clip.Add(Property::LocalScale, std::move(keys), "Finger");
  clip.Add(Property::AnchoredPosition, {{0, At(0, 0)}}, "Finger");
  return clip;
}

AnimationClip Once(std::string name, float length, Keys scale) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  // No child is named, so the track drives the object that carries the animator.
  clip.Add(Property::LocalScale, std::move(scale));
  return clip;
}

}  // namespace

void AddGestureAnimator(engine::GameObject& gestures) {
  auto& animator = gestures.AddComponent<engine::Animator>();
  animator.AddState("Idle");
  const std::pair<AnimationClip, const char*> hints[] = {
      {Swipe("Swipe Up", At(0, -220), At(0, 220)), "swipeUp"},
      {Swipe("Swipe Right", At(-240, 0), At(240, 0)), "swipeRight"},
      {TapTap(), "tapTap"},
      {Hold(), "hold"},
      {HoldOrTap(), "holdOrTap"},
  };
  for (const auto& [clip, trigger] : hints) {
    animator.AddState(clip.name, clip);
    // No source state is named, so the hints need no transitions between one another.
    animator.AddTriggerTransition("", clip.name, trigger);
  }
}

void AddMessageAnimator(engine::GameObject& message) {
  auto& animator = message.AddComponent<engine::Animator>();
  animator.AddState("Hidden");
  // Grows from 0.6 past full size to 1.05 at 0.2 s, then settles at 1, which makes the pop.
  animator.AddState(
      "Show Message",
      Once("Show Message", 0.3f, {{0, Scaled(0.6f)}, {0.2f, Scaled(1.05f)}, {0.3f, Scaled(1)}}));
  animator.AddState("Hide Message",
                    Once("Hide Message", 0.2f, {{0, Scaled(1)}, {0.2f, Scaled(0.6f)}}));
  animator.AddTriggerTransition("", "Show Message", "showMessage");
  animator.AddTriggerTransition("", "Hide Message", "hideMessage");
}

}  // namespace deckrunner
