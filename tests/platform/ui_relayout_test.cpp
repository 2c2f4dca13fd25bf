/*
 * Checks that a kept interface layout never goes stale: whatever is changed, asking it again must
 * give the same result as a layout built from nothing. Each case builds an album of canvases,
 * cells and labels, takes a first layout, applies one change and compares the kept UiElements with
 * a new one. Layouts are reduced to plain records so that they can be compared and printed. The
 * last two tests follow a changed tint target and a button whose tap rearranges the interface,
 * where taps and drawing must agree with the new state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/mask.h"
#include "platform/ui/ui_elements.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// What a laid-out interface says, in a form two layouts can be compared by.
struct Shown {
  // Compared by address, so records can only match when they come from the same world.
  const Graphic* graphic;
  Rect screen;
  float rotation;
  float alpha;
  bool blocksRaycasts;
  bool clipped;
  Rect clip;
  bool drawn;
  int sortingOrder;
  // Floats are compared exactly, because both layouts are computed from the same state and should
  // agree to the last bit. The clip rectangle counts only when the element is clipped.
  bool operator==(const Shown& o) const {
    auto same = [](const Rect& a, const Rect& b) {
      return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    return graphic == o.graphic && same(screen, o.screen) && rotation == o.rotation &&
           alpha == o.alpha && blocksRaycasts == o.blocksRaycasts && clipped == o.clipped &&
           (!clipped || same(clip, o.clip)) && drawn == o.drawn && sortingOrder == o.sortingOrder;
  }
};

// Lets a failed comparison print the name and place of each element.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.graphic->gameObject().name << " at " << s.screen.x << "," << s.screen.y;
}

// Asks the given UiElements for its current layout and copies it, so that the records remain as
// they were when the world changes later.
std::vector<Shown> ShownBy(UiElements& elements, const World& world) {
  std::vector<Shown> out;
  for (const UiElement& e : elements.Get(world)) {
    // Drawing and taps leave out what was destroyed in this frame.
    if (e.graphic->gameObject().isDestroyed()) continue;
    out.push_back({e.graphic, e.screen, e.layout.rotation, e.effect.alpha, e.effect.blocksRaycasts,
                   e.clipped, e.clip, e.drawn, e.sortingOrder});
  }
  return out;
}

// A second canvas over a masked list of cells with labels: three cells in view, one below it and
// one switched off in it; a faded group and a button.
struct Album {
  // Must come first: the members below are created in this world while the struct is being
  // initialized.
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& overlay = u.MakeCanvas("Overlay", 1);
  GameObject& viewport = u.MakePanel("Viewport", canvas, {0, 0, 600, 300});
  GameObject& content = u.MakePanel("Content", viewport, {0, 0, 600, 300});
  // The world owns the cells and labels; these are pointers for the changes to find them by index.
  std::vector<GameObject*> cells;
  std::vector<Text*> labels;
  GameObject& group = u.MakePanel("Group", canvas, {700, 0, 100, 100});
  Button& button = u.MakeButton("Button", overlay, {0, 500, 100, 100});
  // Has no graphic, so it is missing from the layout until a change gives it one.
  GameObject& bare = u.world.CreateObject("Bare", &canvas.transform());

  Album() {
    viewport.AddComponent<Mask>();
    for (int i = 0; i < 5; ++i) {
      // Cells 0 to 2 stand side by side at x = 0, 200 and 400. Cell 3 is 2000 units below the
      // view, and cell 4 takes the same place as cell 1.
      GameObject& cell = u.MakePanel(
          "Cell" + std::to_string(i), content,
          {i == 3 ? 0 : 200.0f * static_cast<float>(i % 3), i == 3 ? -2000.0f : 0, 190, 290});
      GameObject& label = u.world.CreateObject("Label", &cell.transform());
      label.AddComponent<RectTransform>().sizeDelta = {10, 10};
      labels.push_back(&label.AddComponent<Text>());
      labels.back()->text = "x";
      cells.push_back(&cell);
    }
    // Switched off after its label is added, so that switching it on brings back both.
    cells[4]->SetActive(false);
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
  }
};

TEST(UiRelayout, EveryKindOfChangeIsLaidOutAgain) {
  // One entry for each way in which a layout can go out of date: rectangles, transforms,
  // components, hierarchy, text, canvases and the screen. A new property that affects the layout
  // needs an entry here.
  const std::vector<std::pair<std::string, std::function<void(Album&)>>> changes = {
      {"anchored position",
       [](Album& a) {
         // Brings the cell from below the view to the place of cell 0.
         a.cells[3]->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
       }},
      {"one coordinate",
       [](Album& a) { a.cells[3]->GetComponent<RectTransform>()->anchoredPosition.SetY(10); }},
      {"size",
       [](Album& a) {
         a.cells[0]->GetComponent<RectTransform>()->sizeDelta += {5, 5};
       }},
      {"pivot",
       [](Album& a) {
         // The anchored position stays the same, but the rectangle shifts by half its size, and
         // the cells inside move with it.
         a.content.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
       }},
      {"stretch", [](Album& a) { a.cells[1]->GetComponent<RectTransform>()->Stretch(); }},
      {"transform position",
       [](Album& a) {
         // Lifts the cells out of the view; even cell 3 ends up at y = 1000, above the mask's 300.
         a.content.transform().SetLocalPosition({0, 3000, 0});
       }},
      {"transform scale to nothing",
       [](Album& a) {
         a.cells[1]->transform().SetLocalScale({0, 1, 1});
       }},
      {"turn",
       [](Album& a) {
         a.cells[2]->transform().SetLocalEulerAngles({0, 0, 30});
       }},
      {"switched off", [](Album& a) { a.cells[0]->SetActive(false); }},
      {"switched on", [](Album& a) { a.cells[4]->SetActive(true); }},
      {"graphic disabled", [](Album& a) { a.cells[2]->GetComponent<Image>()->SetEnabled(false); }},
      {"graphic added", [](Album& a) { a.bare.AddComponent<Image>(); }},
      {"destroyed", [](Album& a) { a.u.world.Destroy(*a.cells[1]); }},
      {"parent changed",
       [](Album& a) { a.cells[3]->transform().SetParent(&a.canvas.transform(), false); }},
      {"sibling order", [](Album& a) { a.cells[0]->transform().SetAsLastSibling(); }},
      {"group alpha", [](Album& a) { a.group.GetComponent<CanvasGroup>()->alpha = 0.25f; }},
      {"group taps", [](Album& a) { a.group.GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"group disabled", [](Album& a) { a.group.GetComponent<CanvasGroup>()->SetEnabled(false); }},
      {"mask graphic hidden",
       [](Album& a) { a.viewport.GetComponent<Mask>()->showMaskGraphic = false; }},
      {"mask disabled", [](Album& a) { a.viewport.GetComponent<Mask>()->SetEnabled(false); }},
      {"label below the view grows into it",
       [](Album& a) { a.labels[3]->text = std::string(60, 'x'); }},
      {"label font grows", [](Album& a) { a.labels[3]->fontSize = 1000; }},
      {"canvas order", [](Album& a) { a.overlay.GetComponent<Canvas>()->sortingOrder = -1; }},
      {"canvas disabled", [](Album& a) { a.overlay.GetComponent<Canvas>()->SetEnabled(false); }},
      {"new canvas",
       [](Album& a) {
         // Adds a canvas and a panel that did not exist when the first layout was taken.
         a.u.MakePanel("Late", a.u.MakeCanvas("Late"), {0, 0, 5, 5});
       }},
      {"screen size", [](Album& a) { a.u.input.SetScreenSize(540, 960); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // A new album for each change, so that the changes do not add up.
    Album a;
    UiElements kept;
    // This first request is needed: it gives kept a layout from before the change, which it could
    // wrongly return later.
    const std::vector<Shown> before = ShownBy(kept, a.u.world);
    change(a);
    // Has no earlier layout to fall back on, so its result is the reference.
    UiElements fresh;
    const std::vector<Shown> now = ShownBy(fresh, a.u.world);
    // Each change shows on screen, so a layout kept from before it would be wrong.
    EXPECT_NE(now, before);
    EXPECT_EQ(ShownBy(kept, a.u.world), now);
  }
}

TEST(UiRelayout, ANewTintTargetIsHeard) {
  Album a;
  UiElements kept;
  Image& other = *a.cells[0]->GetComponent<Image>();
  // Finds the selectable that tints a graphic, or null if there is none. It asks kept again on
  // each call, so it would show a layout that was not renewed.
  auto tintOf = [&](const Graphic& g) -> const Selectable* {
    for (const UiElement& e : kept.Get(a.u.world))
      if (e.graphic == &g) return e.tint;
    return nullptr;
  };
  EXPECT_EQ(tintOf(other), nullptr);
  // Nothing about the image itself changes here, only the button's target, yet the image's element
  // has to name the button from now on.
  a.button.targetGraphic = other;
  EXPECT_EQ(tintOf(other), &a.button);
}

TEST(UiRelayout, WhatATapChangesIsSeenByTheNextTouch) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  int first = 0, second = 0;
  Button& open = u.MakeButton("Open", canvas, {0, 0, 100, 100}, &first);
  Button& next = u.MakeButton("Next", canvas, {500, 0, 100, 100}, &second);
  // Starts switched off and away from the tested point, so it can be hit only after the other
  // button's action has run.
  next.gameObject().SetActive(false);
  // Added after the counter from MakeButton, and both run on the same tap. The action hides the
  // tapped button itself and puts the other in its place.
  open.onClick.Add([&] {
    open.gameObject().SetActive(false);
    next.GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    next.gameObject().SetActive(true);
  });
  EXPECT_EQ(u.HitName({50, 50}), "Open");
  // A tap is a press and a release with a step for each, so the action has run when this returns.
  u.Tap({50, 50});
  EXPECT_EQ(first, 1);
  // Same point, different button: the layout from before the tap must not be used again.
  EXPECT_EQ(u.HitName({50, 50}), "Next");
  u.Tap({50, 50});
  EXPECT_EQ(second, 1);
  // No step follows, so a destroyed object has to disappear from hit tests and drawing at once.
  u.world.Destroy(next.gameObject());
  EXPECT_EQ(u.HitName({50, 50}), "");
  EXPECT_TRUE(u.ui.CollectDrawList().empty());
}

}  // namespace
}  // namespace engine
