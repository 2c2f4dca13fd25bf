/*
 * Runs tweens on rectangles, graphics, canvas groups and a camera by stepping the world, and
 * checks their values halfway and at the end. It also checks which tweens a kill by transform
 * takes along, and that tweens end when their object is destroyed.
 */
#include "platform/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/camera_tweens.h"
#include "platform/tween/tweens.h"
#include "ui_fixture.h"

namespace engine {
namespace {

TEST(UiTweens, RectanglesGraphicsAndFieldOfViewEase) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& panel = u.MakePanel("Panel", canvas, {0, 0, 100, 100});
  auto& rect = *panel.GetComponent<RectTransform>();
  auto& image = *panel.GetComponent<Image>();
  auto& group = panel.AddComponent<CanvasGroup>();
  Camera& camera = u.world.CreateObject("Camera").AddComponent<Camera>();
  camera.fieldOfView = 30;

  // Linear easing makes the expected values simple: after five steps of 0.1 of a one-second tween,
  // each value is halfway, such as a field of view of 30 + (90 - 30) / 2 = 60.
  DOAnchorPos(rect, {100, 200}, 1).SetEase(Ease::Linear);
  DOSizeDelta(rect, {300, 300}, 1).SetEase(Ease::Linear);
  DOFade(group, 0, 1).SetEase(Ease::Linear);
  DOColor(image, Color{0, 0, 0, 1}, 1).SetEase(Ease::Linear);
  DOFillAmount(image, 2, 1).SetEase(Ease::Linear);
  DOFieldOfView(camera, 90, 1).SetEase(Ease::Linear);
  for (int i = 0; i < 5; ++i) u.world.Step(0.1f);
  EXPECT_NEAR(rect.anchoredPosition.x, 50, 1e-3);
  EXPECT_NEAR(rect.anchoredPosition.y, 100, 1e-3);
  EXPECT_NEAR(rect.sizeDelta.x, 200, 1e-3);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-4);
  // Without the limit on the target, the fill would stand at 1.5 by now.
  EXPECT_NEAR(image.fillAmount, 1.0f, 1e-4);  // from 1 to at most 1
  EXPECT_NEAR(camera.fieldOfView, 60, 1e-3);

  // The rectangle's tweens are the transform's to kill; the others go on.
  EXPECT_EQ(Tweens::Kill(&panel.transform()), 2);
  // The position stays at its halfway value, while the fade and the camera reach their ends.
  for (int i = 0; i < 5; ++i) u.world.Step(0.1f);
  EXPECT_NEAR(rect.anchoredPosition.x, 50, 1e-3);
  EXPECT_NEAR(group.alpha, 0, 1e-4);
  EXPECT_NEAR(camera.fieldOfView, 90, 1e-3);
}

TEST(UiTweens, StopWhenTheObjectGoes) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& panel = u.MakePanel("Panel", canvas, {0, 0, 100, 100});
  Tween t = DOAnchorPosX(*panel.GetComponent<RectTransform>(), 500, 1);
  DOAnchorPosY(*panel.GetComponent<RectTransform>(), 500, 1);
  u.world.Step(0.1f);
  // The object goes at the end of a frame, so the steps that follow would write to a freed
  // rectangle if its tweens were still running.
  u.world.Destroy(panel);
  for (int i = 0; i < 3; ++i) u.world.Step(0.1f);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine
