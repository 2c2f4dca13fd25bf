#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;

// A named timeline of keyframed values on an object or its children, played by Animation and
// by Animator states. Values between keys are interpolated linearly; before the first key the
// first value holds, after the last key the last one.
struct AnimationClip {
  enum class Property {
    LocalPosition,
    LocalEulerAngles,
    LocalScale,
    AnchoredPosition,  // RectTransform, x and y
    Alpha,             // CanvasGroup alpha (else the Graphic colour alpha), x only
  };
  struct Key {
    float time = 0;
    Vec3 value;
  };
  struct Curve {
    // Child path from the animated object ("" for the object itself).
    std::string path;
    Property property = Property::LocalScale;
    std::vector<Key> keys;
  };

  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<Curve> curves;

  AnimationClip& Add(Property property, std::vector<Key> keys, std::string path = "");
  // Writes every curve's value at `time` (seconds, already wrapped) onto the objects.
  void Apply(GameObject& root, float time) const;
};

Vec3 SampleCurve(const std::vector<AnimationClip::Key>& keys, float time);

}  // namespace engine
