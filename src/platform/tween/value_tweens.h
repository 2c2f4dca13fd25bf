#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/tween/tween.h"

namespace engine {

// Tweens of any value reached through a getter and a setter. The start value is read with the
// getter when the tween starts (after its delay). They have no target key until SetTarget, and
// they cannot see whether the thing behind the getter and setter still exists: link them
// (SetLink) to the object or component that owns it. Wrappers for particular fields (field of
// view, anchored position, size) are built on these.
Tween DOTo(std::function<float()> getter, std::function<void(float)> setter, float endValue,
           float duration);
Tween DOTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
           float duration);
Tween DOTo(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
           float duration);
Tween DOTo(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
           float duration);

// An opacity: a float alpha, or the alpha channel of a colour (the other channels are read afresh
// on every update, so another tween may change them meanwhile).
Tween DOFade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
             float duration);
Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
             float duration);

// Material colours and parameters; the target key is the material. The shared forms stop by
// themselves once the material is gone; with a plain reference the caller keeps the material
// alive for the tween's life.
Tween DOColor(const MaterialPtr& material, Color endValue, float duration);
Tween DOColor(Material& material, Color endValue, float duration);
// A named colour parameter ("_OverlayColor", ...).
Tween DOColor(const MaterialPtr& material, Color endValue, const std::string& property,
              float duration);
Tween DOFade(const MaterialPtr& material, float endAlpha, float duration);
Tween DOFade(Material& material, float endAlpha, float duration);
// A named float parameter ("_FadeAmount", "_Glow", ...).
Tween DOFloat(const MaterialPtr& material, float endValue, const std::string& property,
              float duration);

// Tweens that drive a callback rather than a field.
namespace DOVirtual {
// Calls onValue with the eased value between from and to on every update.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// Runs call once after the given seconds (scaled time unless unscaled). The call runs before any
// completion action set on the returned tween.
Tween DelayedCall(float seconds, std::function<void()> call, bool unscaled = false);
}  // namespace DOVirtual

}  // namespace engine
