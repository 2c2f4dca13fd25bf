/*
 * Builds tweens that read and write one property of an interface component through a pair of small
 * functions. Each pair holds a plain pointer to the component, so the tween must not outlive it;
 * the two Bind helpers see to that with SetLink, and set the key by which the tween can be found
 * and killed.
 */
#include "platform/ui/ui_tweens.h"

#include <functional>

#include "platform/core/game_object.h"
#include "platform/tween/value_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

Tween BindRect(Tween tween, RectTransform& rect) {
  return tween.SetTarget(&rect.transform()).SetLink(rect);
}

template <class C>
Tween BindComponent(Tween tween, C& component) {
  return tween.SetTarget(&component).SetLink(component);
}

}  // namespace

Tween DOAnchorPos(RectTransform& rect, Vec2 endValue, float duration) {
  // The functions copy this pointer and run long after the call has returned. Their explicit
  // std::function types settle which kind of value DOTo works on.
  RectTransform* r = &rect;
  return BindRect(
      DOTo(std::function<Vec2()>([r] { return r->anchoredPosition.value(); }),
           std::function<void(Vec2)>([r](Vec2 v) { r->anchoredPosition = v; }), endValue, duration),
      rect);
}

// Writes x alone, so it can run beside a DOAnchorPosY on the same rectangle: from (10, 40), a
// tween to 100 ends at (100, 40).
Tween DOAnchorPosX(RectTransform& rect, float endValue, float duration) {
  RectTransform* r = &rect;
  return BindRect(DOTo(std::function<float()>([r] { return r->anchoredPosition.x; }),
                       std::function<void(float)>([r](float v) { r->anchoredPosition.SetX(v); }),
                       endValue, duration),
                  rect);
}

Tween DOAnchorPosY(RectTransform& rect, float endValue, float duration) {
  RectTransform* r = &rect;
  return BindRect(DOTo(std::function<float()>([r] { return r->anchoredPosition.y; }),
                       std::function<void(float)>([r](float v) { r->anchoredPosition.SetY(v); }),
                       endValue, duration),
                  rect);
}

Tween DOSizeDelta(RectTransform& rect, Vec2 endValue, float duration) {
  RectTransform* r = &rect;
  return BindRect(
      DOTo(std::function<Vec2()>([r] { return r->sizeDelta.value(); }),
           std::function<void(Vec2)>([r](Vec2 v) { r->sizeDelta = v; }), endValue, duration),
      rect);
}

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
  CanvasGroup* g = &group;
  return BindComponent(
      DOFade(std::function<float()>([g] { return g->alpha; }),
             std::function<void(float)>([g](float a) { g->alpha = a; }), endAlpha, duration),
      group);
}

Tween DOFade(Graphic& graphic, float endAlpha, float duration) {
  Graphic* g = &graphic;
  return BindComponent(
      DOFade(std::function<Color()>([g] { return g->color; }),
             std::function<void(Color)>([g](Color c) { g->color = c; }), endAlpha, duration),
      graphic);
}

// Writes the whole colour, alpha included, to the same field as DOFade on a graphic, so the two
// conflict when run together.
Tween DOColor(Graphic& graphic, Color endValue, float duration) {
  Graphic* g = &graphic;
  return BindComponent(
      DOTo(std::function<Color()>([g] { return g->color; }),
           std::function<void(Color)>([g](Color c) { g->color = c; }), endValue, duration),
      graphic);
}

// Clamping the end keeps the timing: a linear tween from 0 to 1.4 would otherwise be full after
// about 71% of the duration. Clamping each step as well holds an overshooting ease within 0 to 1.
Tween DOFillAmount(Image& image, float endValue, float duration) {
  Image* i = &image;
  return BindComponent(
      DOTo(std::function<float()>([i] { return i->fillAmount; }),
           std::function<void(float)>([i](float v) { i->fillAmount = Clamp01(v); }),
           Clamp01(endValue), duration),
      image);
}

}  // namespace engine
