/*
 * Builds shake and punch tweens for a transform's position, rotation or scale. Each DO function
 * first computes a complete list of offsets, random for a shake and alternating for a punch, and
 * hands it to Play, which wraps it in a KeyframeCore and starts it. The core adds the offsets to
 * the values the transform had at Startup, so nothing accumulates from frame to frame and the
 * motion ends exactly where it began.
 */
#include "platform/tween/shake_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/tween/tweens.h"

namespace engine {

namespace {

enum class Channel { Position, Rotation, Scale };

// Plays a list of offsets from the start value, evenly spaced in time, joined by straight lines.
// The first and last offsets are zero.
class KeyframeCore final : public TweenCore {
 public:
  KeyframeCore(Transform& transform, Channel channel, std::vector<Vec3> offsets, float duration)
      : TweenCore(duration, &transform),
        transform_(&transform),
        channel_(channel),
        offsets_(std::move(offsets)) {
    // The offsets already carry their own fade, so time runs evenly through them.
    ease = Ease::Linear;
  }

 protected:
  // Must run before Apply, which measures every offset from these stored values.
  void Startup() override {
    startPosition_ = transform_->localPosition();
    startRotation_ = transform_->localRotation();
    startScale_ = transform_->localScale();
  }

  // Finds the segment that holds t and blends its two ends. With five offsets there are four
  // segments: t = 0.6 gives at = 2.4, so offsets 2 and 3 are mixed with weight 0.4. At t = 1 the
  // stored start value is written back unchanged, free of rounding.
  void Apply(float eased) override {
    float t = std::clamp(eased, 0.0f, 1.0f);
    auto segments = static_cast<int>(offsets_.size()) - 1;
    Vec3 offset;
    if (t < 1.0f && segments > 0) {
      float at = t * static_cast<float>(segments);
      // For t just below 1 the product can round up to `segments`; the min keeps i + 1 inside the
      // list.
      int i = std::min(static_cast<int>(at), segments - 1);
      offset = Lerp(offsets_[i], offsets_[i + 1], at - static_cast<float>(i));
    }
    switch (channel_) {
      case Channel::Position:
        transform_->SetLocalPosition(t < 1.0f ? startPosition_ + offset : startPosition_);
        break;
      case Channel::Rotation:
        // Multiplying on the right turns about the axes of the start rotation, not those of the
        // parent.
        transform_->SetLocalRotation(t < 1.0f ? startRotation_ * Quat::Euler(offset)
                                              : startRotation_);
        break;
      case Channel::Scale:
        transform_->SetLocalScale(t < 1.0f ? startScale_ + offset : startScale_);
        break;
    }
  }

 private:
  Transform* transform_;  // guarded by the link to its object
  Channel channel_;
  std::vector<Vec3> offsets_;
  Vec3 startPosition_;
  Quat startRotation_;
  Vec3 startScale_;
};

// Segments of a wobble: vibrato per second, at least two, and bounded against absurd settings.
int SegmentCount(float duration, int vibrato) {
  // A vibrato of 10 over 0.5 seconds gives 5 segments; over 0.1 seconds it gives 1, raised to 2 so
  // that at least one offset lies between the zero ends.
  float n = std::round(std::max(1, vibrato) * std::max(0.0f, duration));
  return static_cast<int>(std::clamp(n, 2.0f, 4096.0f));
}

// Draws points in a cube and keeps those inside the unit ball, so directions towards the corners
// are not favoured. Very short vectors are dropped because dividing by their length is imprecise.
// About half the draws pass, so the fixed fallback is very rare, but it bounds the loop.
Vec3 RandomDirection() {
  for (int attempt = 0; attempt < 16; ++attempt) {
    Vec3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    float l = v.Length();
    if (l > 0.05f && l <= 1.0f) return v / l;
  }
  return Vec3::Right();
}

// Each direction turns back from the previous one and strays by up to `randomness` degrees about
// each axis. `bound` maps a unit direction into the shake's strength.
template <class Bound>
std::vector<Vec3> ShakeOffsets(float duration, int vibrato, float randomness, bool fadeOut,
                               Bound bound) {
  int n = SegmentCount(duration, vibrato);
  float spread = std::clamp(randomness, 0.0f, 180.0f);
  // The loop fills only entries 1 to n - 1; the first and last stay at the default, which must be
  // zero.
  std::vector<Vec3> offsets(static_cast<std::size_t>(n) + 1);
  Vec3 direction = RandomDirection();
  for (int k = 1; k < n; ++k) {
    if (k > 1) {
      Quat turn = Quat::Euler(Random::Range(-spread, spread), Random::Range(-spread, spread),
                              Random::Range(-spread, spread));
      // Normalizing each time keeps rounding errors from building up over many turns. With a
      // spread of 0 the shake swings back and forth along one line.
      direction = (turn * -direction).Normalized();
    }
    // With n = 4 the fades are 0.75, 0.5 and 0.25. Without fadeOut the swings keep full strength
    // until the last segment returns to zero.
    float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
    offsets[k] = bound(direction) * fade;
  }
  return offsets;
}

std::vector<Vec3> ShakeOffsets(float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  float s = std::abs(strength);
  return ShakeOffsets(duration, vibrato, randomness, fadeOut, [s](Vec3 d) { return d * s; });
}

std::vector<Vec3> ShakeOffsets(float duration, Vec3 strength, int vibrato, float randomness,
                               bool fadeOut) {
  // Strength is set per axis, so a zero component keeps that axis still. Signs are dropped, as the
  // directions are random anyway.
  Vec3 s{std::abs(strength.x), std::abs(strength.y), std::abs(strength.z)};
  return ShakeOffsets(duration, vibrato, randomness, fadeOut, [s](Vec3 d) { return Scale(d, s); });
}

// Odd entries swing along the punch, even ones back by the elasticity. With n = 5 and elasticity
// 0.5 the factors are 1, -0.375, 0.5 and -0.125 between the zero ends. Dividing by n - 1 gives the
// first swing the full punch, and SegmentCount's minimum of 2 keeps that divisor above zero.
std::vector<Vec3> PunchOffsets(Vec3 punch, float duration, int vibrato, float elasticity) {
  int n = SegmentCount(duration, vibrato);
  float back = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<Vec3> offsets(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k < n; ++k) {
    float swing = k % 2 == 1 ? 1.0f : -back;
    float fade = static_cast<float>(n - k) / static_cast<float>(n - 1);
    offsets[k] = punch * (swing * fade);
  }
  return offsets;
}

Tween Play(Transform& transform, Channel channel, std::vector<Vec3> offsets, float duration) {
  auto core = std::make_shared<KeyframeCore>(transform, channel, std::move(offsets), duration);
  // The core holds a plain pointer to the transform, so the link to its object must be set for
  // every tween started here.
  return StartTween(std::move(core)).SetLink(transform.gameObject());
}

}  // namespace

// The random offsets are drawn during this call, while the start position is read later, in
// Startup.
Tween DOShakePosition(Transform& transform, float duration, float strength, int vibrato,
                      float randomness, bool fadeOut) {
  return Play(transform, Channel::Position,
              ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
Tween DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato,
                      float randomness, bool fadeOut) {
  return Play(transform, Channel::Position,
              ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
// For rotation the strength is an angle in degrees, since the offsets go to Quat::Euler.
Tween DOShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                      float randomness, bool fadeOut) {
  return Play(transform, Channel::Rotation,
              ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
Tween DOShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato,
                      float randomness, bool fadeOut) {
  return Play(transform, Channel::Rotation,
              ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
Tween DOShakeScale(Transform& transform, float duration, float strength, int vibrato,
                   float randomness, bool fadeOut) {
  return Play(transform, Channel::Scale,
              ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
Tween DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato,
                   float randomness, bool fadeOut) {
  return Play(transform, Channel::Scale,
              ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}

Tween DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato,
                      float elasticity) {
  return Play(transform, Channel::Position, PunchOffsets(punch, duration, vibrato, elasticity),
              duration);
}
Tween DOPunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato,
                      float elasticity) {
  return Play(transform, Channel::Rotation, PunchOffsets(punch, duration, vibrato, elasticity),
              duration);
}
// The punch is added to the scale, not multiplied: 0.2 on a start scale of 1 peaks at 1.2.
Tween DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato,
                   float elasticity) {
  return Play(transform, Channel::Scale, PunchOffsets(punch, duration, vibrato, elasticity),
              duration);
}

}  // namespace engine
