/*
 * Animates a transform's position, rotation and scale. Moves and scales hand a getter and a setter
 * on the transform to DOTo, while rotations run through RotationCore, which fixes its end
 * orientation in Startup and writes the turn between start and end in Apply. Both routes keep a
 * raw Transform pointer, so both link the tween to the transform's game object, whose destruction
 * stops the tween before that pointer is used again. The DO functions at the end pick the space,
 * axis and rotation goal.
 */
#include "platform/tween/transform_tweens.h"

#include <cmath>
#include <functional>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/tween/value_tweens.h"

namespace engine {

namespace {

// Ties a tween to its transform: key and lifetime.
Tween Bind(Tween tween, Transform& transform) {
  return tween.SetTarget(&transform).SetLink(transform.gameObject());
}

Tween MoveTween(Transform& transform, Vec3 end, float duration, bool local) {
  // The lambdas outlive this call, so they capture the pointer by value; the link added by Bind is
  // what keeps them from running on a destroyed transform.
  Transform* t = &transform;
  std::function<Vec3()> get = [t, local] { return local ? t->localPosition() : t->position(); };
  std::function<void(Vec3)> set = [t, local](Vec3 p) {
    if (local)
      t->SetLocalPosition(p);
    else
      t->SetPosition(p);
  };
  return Bind(DOTo(std::move(get), std::move(set), end, duration), transform);
}

Tween AxisMoveTween(Transform& transform, int axis, float end, float duration, bool local) {
  Transform* t = &transform;
  std::function<float()> get = [t, axis, local] {
    return (local ? t->localPosition() : t->position())[axis];
  };
  std::function<void(float)> set = [t, axis, local](float v) {
    // The whole position is read again on each write and one component replaced. With an x tween
    // writing 5 while a y tween has reached 2, the result keeps y = 2; a position cached at the
    // start would undo the other tween's progress.
    Vec3 p = local ? t->localPosition() : t->position();
    p[axis] = v;
    if (local)
      t->SetLocalPosition(p);
    else
      t->SetPosition(p);
  };
  return Bind(DOTo(std::move(get), std::move(set), end, duration), transform);
}

// Spherical interpolation that keeps going past the ends, for overshooting eases.
Quat SlerpUnclamped(Quat a, Quat b, float t) {
  // Returning the inputs themselves at 0 and 1 makes a finished tween land exactly on its goal,
  // free of rounding.
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  Quat d = a.Inverse() * b;
  // q and -q are the same orientation, and a negative w means the turn is over 180 degrees.
  // Flipping it takes the short way: from 0 to 270 degrees, w is about -0.71 and the turn becomes
  // 90 degrees the other way.
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  // Rounding can push w just outside [-1, 1], which would make the square root or acos return NaN.
  float w = std::clamp(d.w, -1.0f, 1.0f);
  float s = std::sqrt(1.0f - w * w);
  // s is the sine of half the turn; near zero there is no usable axis and the divisions below
  // would blow up, so the start stands in.
  if (s < 1e-6f) return a;
  float angle = 2.0f * std::acos(w) * kRad2Deg;
  // Scaling the angle instead of blending components lets t leave [0, 1]: a 90 degree turn at t =
  // 1.1 reaches 99 degrees.
  return (a * Quat::AngleAxis(angle * t, Vec3{d.x / s, d.y / s, d.z / s})).Normalized();
}

class RotationCore final : public TweenCore {
 public:
  enum class Goal { Quaternion, Euler, EulerBeyond360 };

  RotationCore(Transform& transform, bool local, Goal goal, Quat endQ, Vec3 endEuler,
               float duration)
      : TweenCore(duration, &transform),
        transform_(&transform),
        local_(local),
        goal_(goal),
        endQ_(endQ),
        endEuler_(endEuler) {}

 protected:
  void Startup() override {
    startQ_ = local_ ? transform_->localRotation() : transform_->rotation();
    startEuler_ = startQ_.EulerAngles();
    switch (goal_) {
      // The offset is multiplied on the right, so it turns about the axes of the start
      // orientation.
      case Goal::Quaternion:
        toQ_ = relative ? startQ_ * endQ_ : endQ_;
        break;
      case Goal::Euler:
        toQ_ = Quat::Euler(relative ? startEuler_ + endEuler_ : endEuler_);
        break;
      case Goal::EulerBeyond360:
        // The angles are kept unwrapped beside the quaternion, because a quaternion can't hold
        // full circles. A relative 360 from a y of 30 gives 390, and half way Apply shows 210.
        toEuler_ = relative ? startEuler_ + endEuler_ : endEuler_;
        toQ_ = Quat::Euler(toEuler_);
        break;
    }
  }

  void Apply(float eased) override {
    Quat q;
    // At exactly 1 the other branch runs, and SlerpUnclamped returns toQ_ as it is. Eased values
    // above 1 still go through the angles, so an overshoot carries on in the same direction.
    if (goal_ == Goal::EulerBeyond360 && eased != 1.0f) {
      q = Quat::Euler(startEuler_ + (toEuler_ - startEuler_) * eased);
    } else {
      q = SlerpUnclamped(startQ_, toQ_, eased);
    }
    if (local_)
      transform_->SetLocalRotation(q);
    else
      transform_->SetRotation(q);
  }

 private:
  Transform* transform_;  // guarded by the link to its object
  bool local_;
  Goal goal_;
  // Read only for Goal::Quaternion; the two Euler goals read endEuler_ instead.
  Quat endQ_;
  Vec3 endEuler_;
  Quat startQ_;
  Quat toQ_;
  Vec3 startEuler_;
  Vec3 toEuler_;
};

Tween RotationTween(Transform& transform, bool local, RotationCore::Goal goal, Quat endQ,
                    Vec3 endEuler, float duration) {
  auto core = std::make_shared<RotationCore>(transform, local, goal, endQ, endEuler, duration);
  // The target key was already given to TweenCore by the constructor, so only the link is added
  // here. Without a current world StartTween returns an empty handle, which ignores SetLink.
  return StartTween(std::move(core)).SetLink(transform.gameObject());
}

RotationCore::Goal EulerGoal(RotateMode mode) {
  return mode == RotateMode::FastBeyond360 ? RotationCore::Goal::EulerBeyond360
                                           : RotationCore::Goal::Euler;
}

}  // namespace

Tween DOMove(Transform& transform, Vec3 endValue, float duration) {
  return MoveTween(transform, endValue, duration, false);
}
Tween DOMoveX(Transform& transform, float endValue, float duration) {
  return AxisMoveTween(transform, 0, endValue, duration, false);
}
Tween DOMoveY(Transform& transform, float endValue, float duration) {
  return AxisMoveTween(transform, 1, endValue, duration, false);
}
Tween DOMoveZ(Transform& transform, float endValue, float duration) {
  return AxisMoveTween(transform, 2, endValue, duration, false);
}
Tween DOLocalMove(Transform& transform, Vec3 endValue, float duration) {
  return MoveTween(transform, endValue, duration, true);
}
Tween DOLocalMoveX(Transform& transform, float endValue, float duration) {
  return AxisMoveTween(transform, 0, endValue, duration, true);
}
Tween DOLocalMoveY(Transform& transform, float endValue, float duration) {
  return AxisMoveTween(transform, 1, endValue, duration, true);
}
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration) {
  return AxisMoveTween(transform, 2, endValue, duration, true);
}

Tween DORotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
  // The Quat{} is a filler, as Euler goals don't read endQ_.
  return RotationTween(transform, false, EulerGoal(mode), Quat{}, endEuler, duration);
}
Tween DOLocalRotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
  return RotationTween(transform, true, EulerGoal(mode), Quat{}, endEuler, duration);
}
Tween DORotateQuaternion(Transform& transform, Quat endValue, float duration) {
  return RotationTween(transform, false, RotationCore::Goal::Quaternion, endValue, Vec3{},
                       duration);
}
Tween DOLocalRotateQuaternion(Transform& transform, Quat endValue, float duration) {
  return RotationTween(transform, true, RotationCore::Goal::Quaternion, endValue, Vec3{}, duration);
}

Tween DOScale(Transform& transform, Vec3 endValue, float duration) {
  Transform* t = &transform;
  return Bind(
      DOTo(std::function<Vec3()>([t] { return t->localScale(); }),
           std::function<void(Vec3)>([t](Vec3 s) { t->SetLocalScale(s); }), endValue, duration),
      transform);
}
Tween DOScale(Transform& transform, float endValue, float duration) {
  // With SetRelative the value becomes the same offset on each axis, so a non-uniform scale keeps
  // its differences.
  return DOScale(transform, Vec3{endValue, endValue, endValue}, duration);
}

}  // namespace engine
