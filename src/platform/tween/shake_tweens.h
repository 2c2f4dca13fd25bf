#pragma once

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace engine {

// Shakes and punches of a transform's local position, rotation (Euler degrees) or scale. They
// wobble around the value the transform has when they start and end exactly on it. `vibrato` is
// the number of direction changes per second; `randomness` (degrees, 0 to 180) how far each new
// direction strays from straight back; with fadeOut the swing shrinks steadily to nothing. A shake
// never leaves `strength`: a float bounds the length of the offset, a vector each axis. The
// directions come from engine::Random, so a seeded game shakes the same way every time. These
// tweens start with a linear ease, since the fading is built into their swing.
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, float strength = 90.0f,
                      int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

// A punch swings out by `punch`, then back and forth with shrinking swings until it settles on
// the start value; `elasticity` (0 to 1) is how far each swing back goes past the start.
Tween DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);

}  // namespace engine
