/*
 * Compares the rectangles computed for interface objects with ones worked out by hand, first in
 * canvas units and then in screen pixels. The scaler test fixes how many pixels a unit takes on
 * different screens. The later tests place objects by anchors, pivots, offsets and scales and use
 * that factor to get from one rectangle to the other. Screen sizes are set through the input
 * module and take effect without a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/layout.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// The text in what is printed when a side differs, to tell which object and screen failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST(UiLayout, ScalerFollowsTheScreen) {
  struct Case {
    int w, h;
    Canvas::ScreenMatchMode mode;
    float match;
    float factor;
  };
  using M = Canvas::ScreenMatchMode;
  // A 1080 x 1080 screen has ratios of 1 in width and 1080 / 1920 = 0.5625 in height. Match 0
  // takes the width, 1 the height and 0.5 their geometric mean, 0.75. Expand takes the smaller
  // ratio and Shrink the larger, whatever the match value is.
  const std::vector<Case> cases = {
      {1080, 1920, M::MatchWidthOrHeight, 0.5f, 1.0f},
      {540, 960, M::MatchWidthOrHeight, 0.5f, 0.5f},
      {1080, 1080, M::MatchWidthOrHeight, 0.5f, 0.75f},  // sqrt(1 * 0.5625)
      {1080, 1080, M::MatchWidthOrHeight, 0.0f, 1.0f},
      {1080, 1080, M::MatchWidthOrHeight, 1.0f, 0.5625f},
      {1080, 1080, M::Expand, 0.5f, 0.5625f},
      {1080, 1080, M::Shrink, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    UiWorld u;
    u.input.SetScreenSize(c.w, c.h);
    Canvas& canvas = *u.MakeCanvas("Canvas").GetComponent<Canvas>();
    canvas.screenMatchMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-4) << c.w << "x" << c.h;
    // Canvas units times the factor must give the screen width again, for example 1440 * 0.75 =
    // 1080.
    EXPECT_NEAR(canvas.size().x * c.factor, c.w, 1e-2);
  }
}

TEST(UiLayout, AnchorsPivotsAndScalesAtTwoScreenSizes) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& corner = u.MakePanel("Corner", canvas, {10, 20, 100, 50});

  GameObject& inset = u.world.CreateObject("Inset", &canvas.transform());
  inset.AddComponent<RectTransform>().Stretch();
  // On a stretched rectangle the size is added to the parent's: 1080 - 40 = 1040 and 1920 - 40 =
  // 1880. The loss is shared between opposite sides, hence the corner at (20, 20).
  inset.GetComponent<RectTransform>()->sizeDelta = {-40, -40};

  GameObject& topRight = u.world.CreateObject("TopRight", &canvas.transform());
  auto& tr = topRight.AddComponent<RectTransform>();
  // Anchor and pivot are both the top right corner at (1080, 1920). The offset of -10 puts the
  // right edge at 1070 and the top at 1910, so the lower left corner is (870, 1810).
  tr.anchorMin = tr.anchorMax = tr.pivot = {1, 1};
  tr.anchoredPosition = {-10, -10};
  tr.sizeDelta = {200, 100};

  // Centred child of a parent scaled 2x around its top-right pivot.
  GameObject& scaled = u.world.CreateObject("Scaled", &canvas.transform());
  auto& sr = scaled.AddComponent<RectTransform>();
  // Doubling the scale keeps the pivot corner in place, so the rectangle grows to the left and
  // down: 400 x 200 with its corner at (680, 1720).
  sr.anchorMin = sr.anchorMax = sr.pivot = {1, 1};
  sr.sizeDelta = {200, 100};
  scaled.transform().SetLocalScale({2, 2, 1});
  GameObject& child = u.world.CreateObject("Child", &scaled.transform());
  // Left at the default anchors, it sits around the parent's centre (880, 1820). The parent's
  // scale makes its 50 units 100, so the corner is (830, 1770).
  child.AddComponent<RectTransform>().sizeDelta = {50, 50};

  // The transform's local x and y add to the anchored position; z changes nothing.
  GameObject& moved = u.MakePanel("Moved", canvas, {10, 20, 100, 50});
  moved.transform().SetLocalPosition({5, -5, 99});

  // An object without a RectTransform covers its parent.
  GameObject& plain = u.world.CreateObject("Plain", &corner.transform());

  struct Case {
    GameObject* object;
    Rect canvasRect;
  };
  const std::vector<Case> cases = {
      {&corner, {10, 20, 100, 50}},       {&inset, {20, 20, 1040, 1880}},
      {&topRight, {870, 1810, 200, 100}}, {&scaled, {680, 1720, 400, 200}},
      {&child, {830, 1770, 100, 100}},    {&moved, {15, 15, 100, 50}},
      {&plain, {10, 20, 100, 50}},
  };
  for (int screenWidth : {1080, 540}) {
    // Multiplying before dividing keeps the integer height exact: 1920 for 1080 and 960 for 540.
    u.input.SetScreenSize(screenWidth, screenWidth * 16 / 9);
    float f = screenWidth / 1080.0f;
    // The same canvas rectangles are expected on both screens; only the pixel rectangles shrink,
    // by f.
    for (const Case& c : cases) {
      // Works for objects without a RectTransform too, such as Plain. Where there is one, the next
      // line asks the component instead.
      Rect got = LayoutOf(*c.object).CanvasRect();
      if (auto* rt = c.object->GetComponent<RectTransform>()) got = rt->CanvasRect();
      ExpectRect(got, c.canvasRect, c.object->name);
      if (auto* rt = c.object->GetComponent<RectTransform>()) {
        const Rect& r = c.canvasRect;
        ExpectRect(rt->ScreenRect(), {r.x * f, r.y * f, r.width * f, r.height * f},
                   c.object->name + " on screen " + std::to_string(screenWidth));
      }
    }
  }
  // The size is in the object's own units and leaves out the parent's scale of 2.
  EXPECT_EQ(child.GetComponent<RectTransform>()->size(), (Vec2{50, 50}));
  // The canvas is two levels up, above the scaled parent.
  EXPECT_EQ(child.GetComponent<RectTransform>()->canvas(), canvas.GetComponent<Canvas>());
}

TEST(UiLayout, SquareScreenWidensTheCanvas) {
  UiWorld u;
  u.input.SetScreenSize(1080, 1080);
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& topRight = u.world.CreateObject("TopRight", &canvas.transform());
  auto& tr = topRight.AddComponent<RectTransform>();
  // The canvas is 1080 / 0.75 = 1440 units wide, so the corner lies at (1440 - 200, 1440 - 100) =
  // (1240, 1340). Times 0.75 that is pixel (930, 1005).
  tr.anchorMin = tr.anchorMax = tr.pivot = {1, 1};
  tr.sizeDelta = {200, 100};
  // Canvas 1440 x 1440 units at 0.75 pixels each.
  ExpectRect(tr.CanvasRect(), {1240, 1340, 200, 100}, "canvas");
  ExpectRect(tr.ScreenRect(), {930, 1005, 150, 75}, "screen");
}

}  // namespace
}  // namespace engine
