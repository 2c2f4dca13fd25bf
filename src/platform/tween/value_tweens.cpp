/*
 * Builds tweens that read a start value through a getter and write eased values through a setter,
 * and one kind that only waits and then calls a function. The material, opacity and virtual value
 * forms all reduce to DOTo, which wraps its functions in a ValueCore and hands it to StartTween;
 * DelayedCall does the same with a CallCore. In a ValueCore, Startup has to run before Apply,
 * since it fixes the two ends that Apply blends. Releasing the target drops the stored functions
 * together with whatever they captured.
 */
#include "platform/tween/value_tweens.h"

#include <memory>
#include <utility>

#include "platform/tween/tweens.h"

namespace engine {

namespace {

// Written so that t = 0 and t = 1 give the ends exactly.
float Mix(float a, float b, float t) {
  // With a = 2, b = 10 and t = 0.25 this is 1.5 + 2.5 = 4. Nothing clamps t, so a curve that
  // overshoots goes past the end: t = 1.1 gives 10.8.
  return a * (1.0f - t) + b * t;
}
Vec2 Mix(Vec2 a, Vec2 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// The overloads give every value type the same name for a sum, so that ValueCore can be written
// once for all of them.
float Add(float a, float b) {
  return a + b;
}
Vec2 Add(Vec2 a, Vec2 b) {
  return a + b;
}
Vec3 Add(Vec3 a, Vec3 b) {
  return a + b;
}
// Channels are summed without a clamp, so a relative colour tween can aim outside 0 to 1: 0.8 +
// 0.5 gives 1.3.
Color Add(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
class ValueCore final : public TweenCore {
 public:
  ValueCore(float duration, std::function<T()> getter, std::function<void(T)> setter, T end)
      : TweenCore(duration, nullptr),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(end) {}

 protected:
  void Startup() override {
    // Without a getter the start stays at the default value of T, which is zero for a float.
    if (getter_) start_ = getter_();
    // A relative tween takes the given end as an offset: start 3 and end 5 run to 8. The flag is
    // read here and not in the constructor, so it can still be set between creation and startup.
    // The result goes to to_, leaving end_ as the caller gave it.
    to_ = relative ? Add(start_, end_) : end_;
  }
  void Apply(float eased) override {
    // A tween without a setter, or one already released, keeps its timing but writes nothing.
    if (setter_) setter_(Mix(start_, to_, eased));
  }
  void ReleaseTarget() override {
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T end_;
  T start_{};
  T to_{};
};

template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end,
                     float duration) {
  // T is deduced from the getter, the setter and the end value together, so all three must agree
  // on the type.
  return StartTween(
      std::make_shared<ValueCore<T>>(duration, std::move(getter), std::move(setter), end));
}

// A tween with no value to write: it uses the base class for its timing only and does its work in
// Finished.
class CallCore final : public TweenCore {
 public:
  CallCore(float duration, std::function<void()> call)
      : TweenCore(duration, nullptr), call_(std::move(call)) {
    ease = Ease::Linear;
  }

 protected:
  void Apply(float) override {}
  void Finished() override {
    // The function is moved to a local before it runs, so that it may release this tween without
    // destroying itself in the middle of the call, and a second Finished finds nothing to run. The
    // member is cleared explicitly because a moved-from std::function is left in an unspecified
    // state.
    auto call = std::move(call_);
    call_ = nullptr;
    if (call) call();
  }
  // Once this has run, Finished has nothing left to call.
  void ReleaseTarget() override { call_ = nullptr; }

 private:
  std::function<void()> call_;
};

}  // namespace

// The overloads are plain functions and not a template, so a lambda converts to the std::function
// parameters; template deduction would refuse it.
Tween DOTo(std::function<float()> getter, std::function<void(float)> setter, float endValue,
           float duration) {
  return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
           float duration) {
  return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTo(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
           float duration) {
  return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTo(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
           float duration) {
  return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOFade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
             float duration) {
  return DOTo(std::move(getter), std::move(setter), endAlpha, duration);
}

Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
             float duration) {
  // Checked here because the lambdas below are never empty themselves: the null checks in
  // ValueCore would pass, and calling the empty function inside would throw.
  if (!getter || !setter) return Tween();
  auto alpha = [getter] { return getter().a; };
  // The getter is copied into both lambdas, since each write needs the current red, green and blue
  // as well as the new alpha. Any state the getter holds by value is therefore separate in the two
  // copies.
  auto setAlpha = [getter, setter = std::move(setter)](float a) {
    Color c = getter();
    c.a = a;
    setter(c);
  };
  return DOTo(std::function<float()>(alpha), std::function<void(float)>(setAlpha), endAlpha,
              duration);
}

Tween DOColor(const MaterialPtr& material, Color endValue, float duration) {
  if (!material) return Tween();
  // The reference form stores a bare pointer and sets the target key; the link added here is what
  // ties the tween to the material's life.
  return DOColor(*material, endValue, duration).SetLink(material);
}

Tween DOColor(Material& material, Color endValue, float duration) {
  // The pointer serves both as the way to the colour and as the target key, and it does not keep
  // the material alive.
  Material* m = &material;
  return DOTo(std::function<Color()>([m] { return m->color; }),
              std::function<void(Color)>([m](Color c) { m->color = c; }), endValue, duration)
      .SetTarget(m);
}

Tween DOColor(const MaterialPtr& material, Color endValue, const std::string& property,
              float duration) {
  if (!material) return Tween();
  Material* m = material.get();
  // The property name is captured by value, so it outlives the caller's string. The material is
  // captured as a bare pointer, because a shared one would keep it alive for as long as the tween
  // and the link would never see it go.
  return DOTo(std::function<Color()>([m, property] { return m->GetColor(property); }),
              std::function<void(Color)>([m, property](Color c) { m->SetColor(property, c); }),
              endValue, duration)
      .SetTarget(m)
      .SetLink(material);
}

Tween DOFade(const MaterialPtr& material, float endAlpha, float duration) {
  if (!material) return Tween();
  return DOFade(*material, endAlpha, duration).SetLink(material);
}

Tween DOFade(Material& material, float endAlpha, float duration) {
  Material* m = &material;
  // Going through the colour getter and setter leaves red, green and blue to whatever else changes
  // them.
  return DOFade(std::function<Color()>([m] { return m->color; }),
                std::function<void(Color)>([m](Color c) { m->color = c; }), endAlpha, duration)
      .SetTarget(m);
}

Tween DOFloat(const MaterialPtr& material, float endValue, const std::string& property,
              float duration) {
  if (!material) return Tween();
  Material* m = material.get();
  // As with named colours, the name is copied and the material is not owned.
  return DOTo(std::function<float()>([m, property] { return m->GetFloat(property); }),
              std::function<void(float)>([m, property](float v) { m->SetFloat(property, v); }),
              endValue, duration)
      .SetTarget(m)
      .SetLink(material);
}

namespace DOVirtual {

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // The constant getter makes Startup take from as the start: with 0 and 100, an eased 0.5 passes
  // 50. If the tween is made relative, it runs to from + to instead.
  return DOTo(std::function<float()>([from] { return from; }), std::move(onValue), to, duration);
}

Tween DelayedCall(float seconds, std::function<void()> call, bool unscaled) {
  return StartTween(std::make_shared<CallCore>(seconds, std::move(call))).SetUnscaled(unscaled);
}

}  // namespace DOVirtual

}  // namespace engine
