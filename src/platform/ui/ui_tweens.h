#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {

class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

// Interface tweens. Rectangle tweens use the object's Transform as their target key (a rectangle
// and its transform are one thing to the game), so killing the transform's tweens stops them too;
// the others use the component. All stop when their object goes away.
Tween DOAnchorPos(RectTransform& rect, Vec2 endValue, float duration);
Tween DOAnchorPosX(RectTransform& rect, float endValue, float duration);
Tween DOAnchorPosY(RectTransform& rect, float endValue, float duration);
Tween DOSizeDelta(RectTransform& rect, Vec2 endValue, float duration);
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOColor(Graphic& graphic, Color endValue, float duration);
Tween DOFillAmount(Image& image, float endValue, float duration);

}  // namespace engine
