#pragma once

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace engine {

// How a rotation tween given in Euler angles turns.
enum class RotateMode {
  Fast,           // the shortest way to the end orientation
  FastBeyond360,  // through the Euler angles themselves, so 360 turns a full circle
};

// Tweens of a transform. Each has the transform as its target key and stops by itself when the
// transform's object is destroyed. Start values are read when the tween starts (after its delay).
Tween DOMove(Transform& transform, Vec3 endValue, float duration);
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOMoveZ(Transform& transform, float endValue, float duration);
Tween DOLocalMove(Transform& transform, Vec3 endValue, float duration);
// The per-axis moves change only their axis, so moves on different axes can run together.
Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration);
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration);

// Euler angles in degrees. Relative rotations add to the start angles.
Tween DORotate(Transform& transform, Vec3 endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vec3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
// Relative quaternion rotations apply after the start rotation.
Tween DORotateQuaternion(Transform& transform, Quat endValue, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, Quat endValue, float duration);

// Local scale.
Tween DOScale(Transform& transform, Vec3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);

}  // namespace engine
