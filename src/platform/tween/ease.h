#pragma once

#include <functional>

namespace engine {

// Shape of a tween's progress over its duration. The In forms start slowly, the Out forms end
// slowly, the InOut forms do both. Back overshoots, Elastic springs and Bounce bounces, so their
// values may leave [0, 1] on the way.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// An authored easing curve: progress in [0, 1] to eased progress.
using EaseFunction = std::function<float(float)>;

// Eased progress for progress t. Exactly 0 at t <= 0 and exactly 1 at t >= 1 for every ease, so a
// tween always lands on its start and end values.
float Evaluate(Ease ease, float t);

}  // namespace engine
