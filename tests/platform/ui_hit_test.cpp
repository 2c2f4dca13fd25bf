/*
 * Asks which object lies under a point and checks that the answer follows what is drawn on top.
 * The first test builds the same two overlapping panels for each case, applies one change and hits
 * the shared area, so a difference in the answer comes from that change. The others cover siblings
 * and children, clipping by a mask, and whether a given finger or the mouse is over the interface.
 * Hit tests see changes to objects without a step, whereas the pointer tests queue their input and
 * step the world before asking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/mask.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Two full-screen canvases with one panel each; the front canvas is created later, so it draws on
// top where the panels overlap.
struct Overlap {
  // References into the UiWorld of the running case, so this struct must not outlive it.
  GameObject& backCanvas;
  GameObject& back;
  GameObject& frontCanvas;
  GameObject& front;
};

TEST(UiHitTest, TopmostTargetUnderThePoint) {
  struct Case {
    std::string name;
    // Applied after both canvases are built and before the hit test.
    std::function<void(Overlap&)> change;
    std::string expected;  // object hit where the panels overlap
  };
  const std::vector<Case> cases = {
      {"the later canvas is on top", [](Overlap&) {}, "Front"},
      {"scale 0 is hidden",
       [](Overlap& o) {
         // One axis at 0 leaves the panel without any area.
         o.front.transform().SetLocalScale({0, 1, 1});
       },
       "Back"},
      {"inactive is skipped", [](Overlap& o) { o.front.SetActive(false); }, "Back"},
      {"a group that blocks no raycasts lets taps through",
       [](Overlap& o) { o.front.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Back"},
      {"a group that is only not interactable still blocks",
       [](Overlap& o) { o.front.AddComponent<CanvasGroup>().interactable = false; }, "Front"},
      {"not a raycast target",
       [](Overlap& o) { o.front.GetComponent<Image>()->raycastTarget = false; }, "Back"},
      {"switched-off image", [](Overlap& o) { o.front.GetComponent<Image>()->SetEnabled(false); },
       "Back"},
      {"a transparent image still catches taps",
       [](Overlap& o) { o.front.GetComponent<Image>()->color = Color::Clear(); }, "Front"},
      {"a higher sorting order wins over creation order",
       [](Overlap& o) { o.backCanvas.GetComponent<Canvas>()->sortingOrder = 5; }, "Back"},
      {"a switched-off canvas draws and catches nothing",
       [](Overlap& o) { o.frontCanvas.GetComponent<Canvas>()->SetEnabled(false); }, "Back"},
      {"a nested canvas without override keeps its hierarchy place",
       [](Overlap& o) {
         o.frontCanvas.transform().SetParent(&o.backCanvas.transform(), false);
         // As first sibling the nested canvas comes before Back, so Back covers it. Its sorting
         // order of 10 has no effect without the override.
         o.frontCanvas.transform().SetAsFirstSibling();
         // Makes the nested canvas cover its new parent, so that Front still reaches the tested
         // point.
         o.frontCanvas.GetComponent<RectTransform>()->Stretch();
         o.frontCanvas.GetComponent<Canvas>()->sortingOrder = 10;
       },
       "Back"},
      {"a nested canvas with override sorts on its own",
       [](Overlap& o) {
         o.frontCanvas.transform().SetParent(&o.backCanvas.transform(), false);
         o.frontCanvas.transform().SetAsFirstSibling();
         o.frontCanvas.GetComponent<RectTransform>()->Stretch();
         auto* c = o.frontCanvas.GetComponent<Canvas>();
         // Same place in the hierarchy as in the case above, but now the order 10 counts and beats
         // the 0 of BackCanvas.
         c->overrideSorting = true;
         c->sortingOrder = 10;
       },
       "Front"},
  };
  for (const Case& c : cases) {
    // A new world for each case, so that no change carries over to the next.
    UiWorld u;
    GameObject& backCanvas = u.MakeCanvas("BackCanvas");
    GameObject& back = u.MakePanel("Back", backCanvas, {100, 100, 400, 400});
    GameObject& frontCanvas = u.MakeCanvas("FrontCanvas");
    GameObject& front = u.MakePanel("Front", frontCanvas, {300, 300, 400, 400});
    Overlap o{backCanvas, back, frontCanvas, front};
    c.change(o);
    // Back spans 100 to 500 and Front 300 to 700 on both axes, so (400, 400) is inside both.
    EXPECT_EQ(u.HitName({400, 400}), c.expected) << c.name;
  }
}

TEST(UiHitTest, SiblingsInOneCanvasAndEmptySpace) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& a = u.MakePanel("A", canvas, {0, 0, 200, 200});
  u.MakePanel("B", canvas, {100, 100, 200, 200});
  u.MakePanel("Inner", a, {150, 150, 10, 10});  // a child draws over its parent, under B
  EXPECT_EQ(u.HitName({50, 50}), "A");
  // The point is inside all three panels. B is a later sibling of A and therefore also covers A's
  // child.
  EXPECT_EQ(u.HitName({155, 155}), "B");
  // Moving A to the end takes its child along, so Inner is now above B.
  a.transform().SetAsLastSibling();
  EXPECT_EQ(u.HitName({155, 155}), "Inner");
  // Inside A and B but outside Inner, which spans 150 to 160. A wins because it is now the last
  // sibling.
  EXPECT_EQ(u.HitName({150, 190}), "A");
  // HitName gives an empty string when no object is hit.
  EXPECT_EQ(u.HitName({900, 900}), "");
  // Labels take no taps unless asked.
  GameObject& label = u.world.CreateObject("Label", &canvas.transform());
  // Covers the whole canvas as the last sibling, so it would catch the tap below if texts were
  // targets by default.
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<Text>().text = "Hello";
  EXPECT_EQ(u.HitName({50, 50}), "A");
}

TEST(UiHitTest, MaskClipsTapsAndDrawing) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& window = u.MakePanel("Window", canvas, {0, 0, 100, 100});
  window.AddComponent<Mask>().showMaskGraphic = false;
  u.MakePanel("Content", window, {50, 50, 200, 200});
  // Inside both the window and its content; the content is the child and lies on top.
  EXPECT_EQ(u.HitName({75, 75}), "Content");
  // Content spans 50 to 250 and contains this point, but the mask ends at 100, so the tap finds
  // nothing.
  EXPECT_EQ(u.HitName({150, 150}), "");
  EXPECT_EQ(u.HitName({25, 25}), "Window");  // hidden graphic, but still a target
  std::vector<UiDrawItem> items = u.ui.CollectDrawList();
  // The window's own graphic is hidden, which leaves the content, clipped to the window's width of
  // 100.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].clipped);
  EXPECT_FLOAT_EQ(items[0].clip.width, 100);
}

TEST(UiHitTest, PointerOverUi) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  u.MakePanel("Panel", canvas, {0, 0, 100, 100});
  // Finger 1 goes down on the panel and finger 2 on empty canvas. The step lets the world take in
  // both before they are asked about.
  u.input.PointerDown(1, {50, 50});
  u.input.PointerDown(2, {500, 500});
  u.Step();
  EXPECT_TRUE(u.ui.IsPointerOverUi(1));
  EXPECT_FALSE(u.ui.IsPointerOverUi(2));
  EXPECT_FALSE(u.ui.IsPointerOverUi(3));  // no such finger
  // Finger 0 without a touch is the hovering mouse.
  u.input.PointerMove(0, {10, 10});
  u.Step();
  EXPECT_TRUE(u.ui.IsPointerOverUi(0));
  // Outside the panel, which ends at x = 100, so the same pointer stops being over the interface.
  u.input.PointerMove(0, {900, 10});
  u.Step();
  EXPECT_FALSE(u.ui.IsPointerOverUi(0));
}

}  // namespace
}  // namespace engine
