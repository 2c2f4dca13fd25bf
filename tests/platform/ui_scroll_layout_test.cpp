/*
 * Checks how UiElements lays out what lies under a Mask: after scrolling and other edits, at the
 * mask's edge, and for text that may run out of its rectangle. The long-list test carries one
 * UiElements through a chain of edits and compares it after each with one built from nothing; the
 * steps share one list, so each starts from what the earlier ones left. The two smaller tests use
 * rectangles whose screen positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/mask.h"
#include "platform/ui/ui_elements.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// The laid-out elements as the drawing and the taps read them.
std::vector<std::string> Listed(UiElements& elements, const World& world) {
  // Six decimals from std::to_string are enough to show a last-bit difference in coordinates in
  // the hundreds, where neighbouring floats lie about 0.00003 apart. The order of the elements
  // counts too, since the vectors are compared as they stand.
  std::vector<std::string> out;
  for (const UiElement& e : elements.Get(world)) {
    const Rect& r = e.screen;
    out.push_back(e.graphic->gameObject().Path() + " " + std::to_string(r.x) + "," +
                  std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                  std::to_string(r.height) + (e.drawn ? "" : " (not drawn)") +
                  (e.clipped ? " clip " + std::to_string(e.clip.y) : ""));
  }
  return out;
}

// A masked viewport over a list of 300 cells, three a row, each a frame with a picture and a
// label; cell 7 holds a list of its own, long enough to have its reaches kept too.
struct LongList {
  // Must stay the first member: the references below are initialised from it in declaration order,
  // before the constructor body runs.
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& viewport = u.MakePanel("Viewport", canvas, {100, 300, 900, 1200});
  GameObject& content = u.MakePanel("Content", viewport, {0, 0, 900, 1200});
  std::vector<GameObject*> cells;
  std::vector<GameObject*> inner;

  LongList() {
    viewport.AddComponent<Mask>();
    for (int i = 0; i < 300; ++i) {
      // i / 3 is a whole-number division that gives the row, and y grows upwards, so later rows
      // lie lower: cell 7 starts at x 300, y 1200 - 300 * 3 = 300, and cell 250, in row 83, at y
      // 1200 - 300 * 84 = -24000.
      GameObject& cell = u.MakePanel("Cell" + std::to_string(i), content,
                                     {300.0f * static_cast<float>(i % 3),
                                      1200 - 300.0f * static_cast<float>(i / 3 + 1), 290, 290});
      u.MakePanel("Picture", cell, {20, 60, 250, 200});
      GameObject& label = u.world.CreateObject("Label", &cell.transform());
      label.AddComponent<RectTransform>().sizeDelta = {250, 40};
      label.AddComponent<Text>().text = "Card " + std::to_string(i);
      cells.push_back(&cell);
    }
    for (int i = 0; i < 20; ++i)
      inner.push_back(&u.MakePanel("Inner" + std::to_string(i), *cells[7],
                                   {0, -400.0f * static_cast<float>(i), 50, 50}));
  }
  RectTransform& Rt(GameObject& o) { return *o.GetComponent<RectTransform>(); }
};

TEST(UiScrollLayout, AKeptLayoutFollowsEveryChangeAsAFreshOne) {
  LongList list;
  UiElements kept;
  // Gives kept a layout to start from, so that the first step already tests a change and not a
  // first build.
  Listed(kept, list.u.world);
  // Each step is looked at by the kept layout before the next, as frames would.
  const std::vector<std::pair<std::string, std::function<void(LongList&)>>> steps = {
      {"scrolled a little", [](LongList& l) { l.Rt(l.content).anchoredPosition.SetY(37); }},
      {"scrolled a row", [](LongList& l) { l.Rt(l.content).anchoredPosition.SetY(337); }},
      {"scrolled by a fraction",
       [](LongList& l) {
         l.Rt(l.content).anchoredPosition += {0, 0.3f};
       }},
      {"scrolled far", [](LongList& l) { l.Rt(l.content).anchoredPosition.SetY(15000); }},
      {"scrolled sideways", [](LongList& l) { l.Rt(l.content).anchoredPosition.SetX(-620); }},
      {"back to the top",
       [](LongList& l) {
         l.Rt(l.content).anchoredPosition = {0, 0};
       }},
      {"a far cell moved into view",
       [](LongList& l) {
         l.Rt(*l.cells[250]).anchoredPosition = {300, 600};
       }},
      {"a far cell grown into view",
       [](LongList& l) {
         l.Rt(*l.cells[200]).sizeDelta = {290, 20000};
       }},
      {"a far picture moved into view",
       [](LongList& l) {
         l.Rt(l.cells[180]->transform().GetChild(0).gameObject()).anchoredPosition = {20, 16000};
       }},
      {"a nested cell moved into view",
       [](LongList& l) {
         l.Rt(*l.inner[19]).anchoredPosition = {0, 100};
       }},
      {"the inner list scrolled",
       [](LongList& l) {
         l.Rt(*l.cells[7]).anchoredPosition += {0, 450};
       }},
      {"the list resized",
       [](LongList& l) {
         l.Rt(l.content).sizeDelta = {900, 800};
       }},
      {"the pivot moved",
       [](LongList& l) {
         l.Rt(l.content).pivot = {0.5f, 0.5f};
       }},
      {"the viewport moved", [](LongList& l) { l.Rt(l.viewport).anchoredPosition.SetY(150); }},
      {"the viewport shrunk",
       [](LongList& l) {
         l.Rt(l.viewport).sizeDelta = {900, 500};
       }},
      {"scrolled and a cell moved",
       [](LongList& l) {
         // Three edits fall between two looks, so kept meets just the end state: an offset of 3010
         // and cell 40 in a new place. The cell's own move must not be lost in the scroll around
         // it.
         l.Rt(l.content).anchoredPosition.SetY(3000);
         l.Rt(*l.cells[40]).anchoredPosition = {0, -2100};
         l.Rt(l.content).anchoredPosition.SetY(3010);
       }},
      {"scrolled with the list scaled",
       [](LongList& l) {
         l.content.transform().SetLocalScale({1, 0.5f, 1});
         l.Rt(l.content).anchoredPosition.SetY(400);
       }},
      {"scrolled with a label changed",
       [](LongList& l) {
         l.Rt(l.content).anchoredPosition.SetY(900);
         l.cells[60]->transform().GetChild(1).gameObject().GetComponent<Text>()->text =
             std::string(200, 'x');
       }},
      {"scrolled with a cell switched off",
       [](LongList& l) {
         l.Rt(l.content).anchoredPosition.SetY(950);
         l.cells[62]->SetActive(false);
       }},
      {"scrolled in many small steps between two looks",
       [](LongList& l) {
         // Starting from 950, a hundred additions of 7 reach 1650 before kept is asked again.
         for (int k = 0; k < 100; ++k) l.Rt(l.content).anchoredPosition += {0, 7};
       }},
      {"the screen resized", [](LongList& l) { l.u.input.SetScreenSize(540, 960); }},
      {"scrolled on the small screen",
       [](LongList& l) { l.Rt(l.content).anchoredPosition.SetY(2500); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step(list);
    // A new UiElements has no earlier layout to reuse, which makes its result the reference for
    // kept.
    UiElements fresh;
    const std::vector<std::string> now = Listed(fresh, list.u.world);
    EXPECT_EQ(Listed(kept, list.u.world), now);
  }
}

TEST(UiScrollLayout, ACellTouchingTheMaskEdgeIsNotDrawnButTakesATapOnTheEdge) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& viewport = u.MakePanel("Viewport", canvas, {0, 500, 400, 400});
  viewport.AddComponent<Mask>();
  // The viewport covers y 500 to 900 on screen. Inside covers 500 to 700, Below covers 300 to 500
  // and shares just the edge with the mask, and Apart ends at 299, one unit short of touching it.
  u.MakePanel("Inside", viewport, {0, 0, 400, 200});
  u.MakeButton("Below", viewport, {0, -200, 400, 200});
  u.MakePanel("Apart", viewport, {0, -400, 400, 199});

  std::vector<std::string> drawn;
  for (const UiDrawItem& item : u.ui.CollectDrawList())
    drawn.push_back(std::to_string(item.rect.y) + "+" + std::to_string(item.rect.height));
  // The viewport and the cell inside it; the one below shows no pixel of the mask.
  EXPECT_EQ(drawn,
            (std::vector<std::string>{std::to_string(500.0f) + "+" + std::to_string(400.0f),
                                      std::to_string(500.0f) + "+" + std::to_string(200.0f)}));
  // Both Inside and Below contain y 500, and Below, the later sibling, lies on top and gets the
  // tap. One unit higher is outside Below, which leaves Inside.
  EXPECT_EQ(u.HitName({200, 500}), "Below");
  EXPECT_EQ(u.HitName({200, 501}), "Inside");
}

TEST(UiScrollLayout, ALabelBelowTheMaskIsKeptOnlyWhenItsLinesCouldReachIntoIt) {
  struct Case {
    std::string text;
    float width;
    bool kept;
  };
  // Three hundred units below the viewport, at 36 units a letter (a canvas unit is a pixel).
  const std::vector<Case> cases = {
      {"Card 12", 220, false},                             // two words, at most three lines
      {"Card 12", 10, true},                               // a letter a line
      {"Card\n1\n2\n3\n4", 220, true},                     // lines of their own
      {"\xd0\x9a\xd0\xb0\xd1\x80\xd0\xb4 12", 220, true},  // letters that may join
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    UiWorld u;
    GameObject& canvas = u.MakeCanvas("Canvas");
    GameObject& viewport = u.MakePanel("Viewport", canvas, {0, 1000, 400, 400});
    viewport.AddComponent<Mask>();
    GameObject& label = u.world.CreateObject("Label", &viewport.transform());
    auto& rt = label.AddComponent<RectTransform>();
    // With anchors and pivot at the lower left, anchoredPosition runs from the viewport's corner
    // to the label's: the label spans y 650 to 700 on screen, under a mask that starts at 1000.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {0, -350};
    rt.sizeDelta = {c.width, 50};
    label.AddComponent<Text>().text = c.text;
    UiElements elements;
    bool kept = false;
    // The label holds the one Text in this world, so an element with text means that the label was
    // kept.
    for (const UiElement& e : elements.Get(u.world)) kept = kept || e.text;
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
}  // namespace engine
