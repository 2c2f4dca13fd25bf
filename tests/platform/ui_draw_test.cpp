/*
 * Builds small interfaces and inspects the list of items that the interface system hands over for
 * drawing. Objects are set up first and the list is collected afterwards, so a change made between
 * two collections has to appear in the second. The tests cover the order of the items, the objects
 * that are left out, and the conversion of sizes from canvas units to screen pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace engine {
namespace {

// Reduces a draw list to its red channels, so that order and omissions can be compared in one
// step.
std::vector<float> Reds(const std::vector<UiDrawItem>& items) {
  std::vector<float> out;
  for (const UiDrawItem& i : items) out.push_back(i.color.r);
  return out;
}

TEST(UiDraw, CanvasOrderThenHierarchy) {
  UiWorld u;
  // Each image's red channel names it, so the order shows in one list.
  GameObject& top = u.MakeCanvas("Top", 2);
  // Created second but with the lower sorting order, so its panel is drawn before those of Top.
  GameObject& bottom = u.MakeCanvas("Bottom", 0);
  auto panel = [&](GameObject& parent, float id) -> GameObject& {
    GameObject& o = u.MakePanel("P" + std::to_string(id), parent, {0, 0, 10, 10});
    o.GetComponent<Image>()->color = {id, 1, 1, 1};
    return o;
  };
  GameObject& p1 = panel(top, 0.1f);
  panel(p1, 0.2f);  // child after its parent
  panel(top, 0.3f);
  panel(bottom, 0.4f);
  GameObject& hidden = panel(bottom, 0.5f);
  // A scale of 0 on one axis is enough to leave a panel out, although the object stays active.
  hidden.transform().SetLocalScale({1, 0, 1});
  GameObject& off = panel(bottom, 0.6f);
  off.SetActive(false);
  EXPECT_EQ(Reds(u.ui.CollectDrawList()), (std::vector<float>{0.4f, 0.1f, 0.2f, 0.3f}));
  // The child moves along with its parent, so 0.1 and 0.2 both go behind 0.3 in the list and keep
  // their own order.
  p1.transform().SetAsLastSibling();
  EXPECT_EQ(Reds(u.ui.CollectDrawList()), (std::vector<float>{0.4f, 0.3f, 0.1f, 0.2f}));
}

TEST(UiDraw, GroupAlphaMultipliesAndFullyTransparentIsLeftOut) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& outer = u.MakePanel("Outer", canvas, {0, 0, 500, 500});
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = u.MakePanel("Inner", outer, {0, 0, 100, 100});
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  inner.GetComponent<Image>()->color.a = 0.8f;
  std::vector<UiDrawItem> items = u.ui.CollectDrawList();
  ASSERT_EQ(items.size(), 2u);
  // The outer image has its own alpha of 1 times 0.5. The inner one multiplies both groups and its
  // colour: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.2f);
  // An alpha of 0 on the outer group takes the inner panel out as well, so nothing is left to
  // draw.
  outer.GetComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(u.ui.CollectDrawList().empty());
}

TEST(UiDraw, TextAndImageSettingsReachTheRendererInPixels) {
  UiWorld u;
  // Half the reference size in both directions, so one canvas unit is half a pixel.
  u.input.SetScreenSize(540, 960);
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& label = u.MakePanel("Label", canvas, {100, 200, 400, 100});
  label.transform().SetLocalScale({2, 2, 1});
  label.transform().SetLocalEulerAngles({0, 0, 30});
  // Leaves the text as the one thing the label draws.
  label.GetComponent<Image>()->SetEnabled(false);
  Text& text = label.AddComponent<Text>();
  text.text = "Level 3";
  text.fontSize = 40;
  text.alignment = TextAnchor::UpperLeft;
  text.outline = true;
  text.outlineWidth = 3;
  GameObject& bar = u.MakePanel("Bar", canvas, {0, 0, 100, 20});
  Image& fill = *bar.GetComponent<Image>();
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Radial360;
  // Out of range on purpose: the draw item has to carry it limited to 1.
  fill.fillAmount = 1.7f;
  GameObject& empty = u.MakePanel("Empty", canvas, {0, 0, 100, 20});
  empty.GetComponent<Image>()->SetEnabled(false);
  empty.AddComponent<Text>();  // no text: nothing to draw

  std::vector<UiDrawItem> items = u.ui.CollectDrawList();
  // One text from the label and one image from the bar; the object with an empty text adds
  // nothing.
  ASSERT_EQ(items.size(), 2u);
  const UiDrawItem& t = items[0];
  EXPECT_EQ(t.kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(t.text, "Level 3");
  EXPECT_FLOAT_EQ(t.fontSize, 40);  // 40 units x scale 2 x 0.5 pixels per unit
  EXPECT_FLOAT_EQ(t.outlineWidth, 3);
  EXPECT_EQ(t.alignment, TextAnchor::UpperLeft);
  EXPECT_NEAR(t.rotation, 30, 1e-3);
  // 400 units * scale 2 * 0.5 pixels is 400, and the left edge at 100 units lands on pixel 50. The
  // rectangle is given without the turn, which travels separately as rotation.
  EXPECT_NEAR(t.rect.width, 400, 1e-3);
  EXPECT_NEAR(t.rect.x, 50, 1e-3);
  const UiDrawItem& b = items[1];
  EXPECT_EQ(b.kind, UiDrawItem::Kind::Image);
  EXPECT_EQ(b.imageType, Image::Type::Filled);
  EXPECT_EQ(b.fillMethod, Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(b.fillAmount, 1);
}

}  // namespace
}  // namespace engine
