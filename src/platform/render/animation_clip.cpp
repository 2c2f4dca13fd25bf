/*
 * Samples keyframed curves and writes the values onto an object and its children. Apply finds each
 * curve's target from its path, samples the curve at the given time and sets the matching
 * property. A curve whose child or component is absent is skipped, and the rest still apply.
 * Nothing is cached, so changes to the hierarchy take effect at the next call.
 */
#include "platform/render/animation_clip.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Keys must be given in rising time order, because SampleCurve scans them as they stand. Returning
// the clip lets calls be chained.
AnimationClip& AnimationClip::Add(Property property, std::vector<Key> keys, std::string path) {
  curves.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

Vec3 SampleCurve(const std::vector<AnimationClip::Key>& keys, float time) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    if (time <= b.time) {
      float span = b.time - a.time;
      // Keys of 0 at 0 s and 10 at 1 s give 2.5 at 0.25 s. Two keys at the same time make a jump:
      // the first holds up to and including that moment, the second starts just after it.
      return span > 0 ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}

void AnimationClip::Apply(GameObject& root, float time) const {
  for (const Curve& curve : curves) {
    // Without this, the default value from SampleCurve would overwrite the property.
    if (curve.keys.empty()) continue;
    GameObject* target = &root;
    if (!curve.path.empty()) {
      Transform* t = root.transform().Find(curve.path);
      if (!t) continue;
      target = &t->gameObject();
    }
    Vec3 v = SampleCurve(curve.keys, time);
    Transform& tr = target->transform();
    switch (curve.property) {
      case Property::LocalPosition:
        tr.SetLocalPosition(v);
        break;
      case Property::LocalEulerAngles:
        tr.SetLocalEulerAngles(v);
        break;
      case Property::LocalScale:
        tr.SetLocalScale(v);
        break;
      case Property::AnchoredPosition:
        if (auto* rt = target->GetComponent<RectTransform>()) rt->anchoredPosition = {v.x, v.y};
        break;
      case Property::Alpha:
        // A CanvasGroup takes precedence, and the Graphic's own alpha is then left untouched.
        if (auto* group = target->GetComponent<CanvasGroup>())
          group->alpha = v.x;
        else if (auto* g = target->GetComponent<Graphic>())
          g->color.a = v.x;
        break;
    }
  }
}

}  // namespace engine
