/*
 * Drives buttons, toggles and sliders through simulated presses, moves and releases, and through
 * the script calls Click and ClickPath. Each test builds a small canvas in a UiWorld, sends input
 * and then reads the controls' state, their events and, in places, the draw list. Pointer moves
 * are queued on the input and followed by a Step before the result is read. The table-driven tests
 * make a new world for each case, so no case sees what another has changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Centre of the 100 by 100 button that the tests place at (100, 100); kOffButton below lies well
// outside it.
constexpr Vec2 kOnButton{150, 150};
constexpr Vec2 kOffButton{800, 800};

// A click needs the press and the release on the same button, with nothing on top and no canvas
// group in the way. Each case changes the same basic scene through setUp before the pointer goes
// down.
TEST(UiTap, PressAndReleaseDispatch) {
  struct Case {
    std::string name;
    std::function<void(UiWorld&, Button&)> setUp;
    Vec2 down, up;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"press and release over", [](UiWorld&, Button&) {}, kOnButton, kOnButton, 1},
      {"release elsewhere", [](UiWorld&, Button&) {}, kOnButton, kOffButton, 0},
      {"press elsewhere, release over", [](UiWorld&, Button&) {}, kOffButton, kOnButton, 0},
      {"not interactable", [](UiWorld&, Button& b) { b.interactable = false; }, kOnButton,
       kOnButton, 0},
      {"switched-off button", [](UiWorld&, Button& b) { b.SetEnabled(false); }, kOnButton,
       kOnButton, 0},
      {"group not interactable",
       [](UiWorld& u, Button&) {
         u.world.Find("Menu")->AddComponent<CanvasGroup>().interactable = false;
       },
       kOnButton, kOnButton, 0},
      {"group blocks no raycasts",
       [](UiWorld& u, Button&) {
         u.world.Find("Menu")->AddComponent<CanvasGroup>().blocksRaycasts = false;
       },
       kOnButton, kOnButton, 0},
      {"a group below an ignoring group does not matter",
       [](UiWorld& u, Button& b) {
         // The group on Menu would block the button, but the button's own group ignores its
         // parents, so the search for a blocking group ends there and the click counts.
         u.world.Find("Menu")->AddComponent<CanvasGroup>().interactable = false;
         b.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
       },
       kOnButton, kOnButton, 1},
      {"tap on the button's icon reaches the button",
       [](UiWorld& u, Button& b) {
         // The icon covers 140 to 160 on both axes, so the tap at 150 lands on it first and has to
         // be passed up to the button that is its parent.
         u.MakePanel("Icon", b.gameObject(), {40, 40, 20, 20});
       },
       kOnButton, kOnButton, 1},
      {"a panel on top takes the tap",
       [](UiWorld& u, Button&) {
         // Added to the canvas after Menu, the popup is the later sibling and lies over the
         // button.
         u.MakePanel("Popup", *u.world.Find("Canvas"), {0, 0, 1080, 1920});
       },
       kOnButton, kOnButton, 0},
  };
  for (const Case& c : cases) {
    UiWorld u;
    GameObject& canvas = u.MakeCanvas("Canvas");
    GameObject& menu = u.world.CreateObject("Menu", &canvas.transform());
    menu.AddComponent<RectTransform>().Stretch();
    int clicks = 0;
    Button& button = u.MakeButton("Play", menu, {100, 100, 100, 100}, &clicks);
    c.setUp(u, button);
    u.Press(c.down);
    u.Release(c.up);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // Holds for each case, also when the release happens elsewhere: a button must not stay pressed
    // once the pointer is up.
    EXPECT_FALSE(button.isPressed()) << c.name;
  }
}

TEST(UiTap, PressedStateAndLosingInteractabilityWhileHeld) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  int clicks = 0;
  Button& button = u.MakeButton("Play", canvas, {100, 100, 100, 100}, &clicks);
  u.Press(kOnButton);
  EXPECT_TRUE(button.isPressed());
  std::vector<UiDrawItem> items = u.ui.CollectDrawList();
  // An ASSERT, because items[0] is read next and would be out of range in an empty list.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].pressed);
  EXPECT_FLOAT_EQ(items[0].color.r, button.pressedColor.r);
  // A frame without new input must not end the press.
  u.Step();
  EXPECT_TRUE(button.isPressed());
  // Interactability is checked again at the release: the press was valid, yet no click follows,
  // and the pressed state is cleared all the same.
  button.interactable = false;
  u.Release(kOnButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.isPressed());
  // Disabled look: tinted and half transparent.
  items = u.ui.CollectDrawList();
  EXPECT_FLOAT_EQ(items[0].color.a, button.disabledColor.a);
}

TEST(UiTap, ClickHandlersMayDestroyAndCreate) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  Button& button = u.MakeButton("Close", canvas, {100, 100, 100, 100});
  GameObject* buttonObject = &button.gameObject();
  int clicks = 0;
  // The handler destroys the very button whose onClick is running and puts another in the same
  // place, so the dispatch must survive both changes to the world.
  button.onClick.Add([&] {
    ++clicks;
    u.world.Destroy(*buttonObject);
    u.MakeButton("Next", canvas, {100, 100, 100, 100});
  });
  u.Tap(kOnButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(u.world.Find("Canvas/Close"), nullptr);
  EXPECT_NE(u.world.Find("Canvas/Next"), nullptr);
  // Next was made without a click counter, so a count that stays at 1 shows that the old handler
  // did not run again.
  u.Tap(kOnButton);  // the new button, and the old one is gone without trouble
  EXPECT_EQ(clicks, 1);
}

TEST(UiTap, ToggleFlipsAndHidesItsMark) {
  UiWorld u;
  GameObject& canvas = u.MakeCanvas("Canvas");
  GameObject& box = u.MakePanel("Sound", canvas, {100, 100, 100, 100});
  GameObject& mark = u.MakePanel("Check", box, {25, 25, 50, 50});
  // The mark covers 125 to 175 and so the tap point too; with raycastTarget off, the tap goes
  // through to the box that carries the Toggle.
  mark.GetComponent<Image>()->raycastTarget = false;
  Toggle& toggle = box.AddComponent<Toggle>();
  toggle.graphic = Ref<Graphic>(mark.GetComponent<Image>());
  std::vector<bool> changes;
  toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(u.ui.CollectDrawList().size(), 2u);
  u.Tap(kOnButton);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(u.ui.CollectDrawList().size(), 1u);  // the mark is not drawn while off
  toggle.SetIsOn(false);                         // no change, no event
  // Switches the toggle back on silently, so the list of changes still holds just the one from the
  // tap.
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes, (std::vector<bool>{false}));
  EXPECT_EQ(u.ui.CollectDrawList().size(), 2u);
  std::string why;
  // A script click flips the toggle as a tap does: it was on, so the event reports false a second
  // time.
  EXPECT_TRUE(u.ui.Click(box, &why)) << why;
  EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

// A bar from x 100 to 900 on screen, with a fill and a handle that the slider moves through their
// anchors. The pointers refer to components owned by u's world and are valid as long as the rig
// lives.
struct SliderRig {
  UiWorld u;
  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
  SliderRig() {
    GameObject& canvas = u.MakeCanvas("Canvas");
    GameObject& bar = u.MakePanel("Bar", canvas, {100, 500, 800, 40});
    GameObject& fillArea = u.world.CreateObject("Fill Area", &bar.transform());
    fillArea.AddComponent<RectTransform>().Stretch();
    GameObject& fillObject = u.MakePanel("Fill", fillArea, {0, 0, 0, 0});
    fill = fillObject.GetComponent<RectTransform>();
    // With no size of its own, the fill is exactly as wide as the gap between its anchors, which
    // is what the slider sets.
    fill->sizeDelta = {0, 0};
    GameObject& handleArea = u.world.CreateObject("Handle Area", &bar.transform());
    handleArea.AddComponent<RectTransform>().Stretch();
    GameObject& handleObject = u.MakePanel("Handle", handleArea, {0, 0, 20, 0});
    handle = handleObject.GetComponent<RectTransform>();
    // A centred pivot at offset 0 puts the middle of the handle on its anchor, and so on the
    // value.
    handle->pivot = {0.5f, 0.5f};
    handle->anchoredPosition = {0, 0};
    slider = &bar.AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(fill);
    slider->handleRect = Ref<RectTransform>(handle);
  }
};

TEST(UiTap, SliderFollowsTheFinger) {
  SliderRig rig;
  Slider& s = *rig.slider;
  std::vector<float> changes;
  s.onValueChanged.Add([&](float v) { changes.push_back(v); });
  // The bar starts at 100 and is 800 wide: (300 - 100) / 800 = 0.25, which makes the fill 200
  // wide.
  rig.u.Press({300, 520});  // a quarter along
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  EXPECT_FLOAT_EQ(rig.fill->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(rig.handle->anchorMin.x, 0.25f);
  // The fill covers the bar up to the value on screen.
  EXPECT_NEAR(rig.fill->ScreenRect().width, 200, 1e-3);
  rig.u.input.PointerMove(0, {700, 900});  // off the bar vertically still drags
  rig.u.Step();
  EXPECT_FLOAT_EQ(s.value(), 0.75f);
  // Far past the right end: 1900 / 800 is above 1, so the value is held at the maximum.
  rig.u.input.PointerMove(0, {2000, 520});
  rig.u.Step();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  rig.u.Release({2000, 520});
  // Three values for three changes: the release at the same spot adds no event.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  // After release, moving the mouse does nothing.
  rig.u.input.PointerMove(0, {300, 520});
  rig.u.Step();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  s.interactable = false;
  rig.u.Press({300, 520});
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
}

TEST(UiTap, SliderWholeNumbersAndLimits) {
  SliderRig rig;
  Slider& s = *rig.slider;
  s.SetMaxValue(10);
  s.SetWholeNumbers(true);
  int events = 0;
  // Added after the range and the rounding are set, so the two events counted below come from the
  // press and the drag.
  s.onValueChanged.Add([&](float) { ++events; });
  rig.u.Press({100 + 800 * 0.75f, 520});  // 7.5 goes to the even neighbour
  EXPECT_FLOAT_EQ(s.value(), 8);
  rig.u.input.PointerMove(0, {100 + 800 * 0.33f, 520});  // 3.3
  rig.u.Step();
  EXPECT_FLOAT_EQ(s.value(), 3);
  EXPECT_EQ(events, 2);
  struct Case {
    float set, expected;
  };
  // Values are rounded and held within 0 to 10. NaN fails every ordered comparison, so plain limit
  // checks would let it through; it has to end up as 0.
  for (Case c : std::vector<Case>{{-4, 0}, {12, 10}, {2.4f, 2}, {2.6f, 3}, {std::nanf(""), 0}}) {
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.set;
  }
  s.SetValue(9);
  s.SetMaxValue(5);  // shrinking the range pulls the value in
  EXPECT_FLOAT_EQ(s.value(), 5);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
  // Minimum and maximum are now both 5, and the normalized value would be 0 / 0; it is defined as
  // 0 here.
  s.SetMinValue(5);  // empty range
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0);
}

// ClickPath has to say why a tap could not reach its target. A refused tap must not run the
// handler, and its message must contain the given part; the rest of the wording is left open.
TEST(UiClick, ScriptTapsAndTheirReasons) {
  struct Case {
    std::string name;
    std::string path;
    std::function<void(UiWorld&)> setUp;
    bool ok;
    std::string reason;  // part of the message
  };
  const std::vector<Case> cases = {
      {"fine", "Canvas/Menu/Play", [](UiWorld&) {}, true, ""},
      {"missing", "Canvas/Menu/Plya", [](UiWorld&) {}, false, "no object at Canvas/Menu/Plya"},
      {"inactive", "Canvas/Menu/Play",
       [](UiWorld& u) { u.world.Find("Canvas/Menu/Play")->SetActive(false); }, false,
       "Canvas/Menu/Play is inactive"},
      {"parent inactive", "Canvas/Menu/Play",
       [](UiWorld& u) { u.world.Find("Canvas/Menu")->SetActive(false); }, false,
       "Canvas/Menu is off"},
      {"hidden parent", "Canvas/Menu/Play",
       [](UiWorld& u) {
         u.world.Find("Canvas/Menu")->transform().SetLocalScale({0, 0, 0});
       },
       false, "hidden (Canvas/Menu has scale 0)"},
      {"not a button", "Canvas/Menu", [](UiWorld&) {}, false, "is not a button"},
      {"not interactable", "Canvas/Menu/Play",
       [](UiWorld& u) {
         u.world.Find("Canvas/Menu/Play")->GetComponent<Button>()->interactable = false;
       },
       false, "is not interactable"},
      {"group not interactable", "Canvas/Menu/Play",
       [](UiWorld& u) {
         u.world.Find("Canvas/Menu")->AddComponent<CanvasGroup>().interactable = false;
       },
       false, "canvas group is not"},
      {"group blocks no taps", "Canvas/Menu/Play",
       [](UiWorld& u) {
         u.world.Find("Canvas/Menu")->AddComponent<CanvasGroup>().blocksRaycasts = false;
       },
       false, "blocks no raycasts"},
      {"covered", "Canvas/Menu/Play",
       [](UiWorld& u) {
         u.MakePanel("Popup", *u.world.Find("Canvas"), {0, 0, 1080, 1920});
       },
       false, "covered by Canvas/Popup"},
      {"partly covered is still reachable", "Canvas/Menu/Play",
       [](UiWorld& u) {
         // The badge covers 100 to 160 on both axes and with it the button's centre at 150, but
         // the strip from 160 to 200 stays free, so one covered point is not enough to refuse the
         // tap.
         u.MakePanel("Badge", *u.world.Find("Canvas"), {100, 100, 60, 60});
       },
       true, ""},
  };
  for (const Case& c : cases) {
    UiWorld u;
    GameObject& canvas = u.MakeCanvas("Canvas");
    GameObject& menu = u.world.CreateObject("Menu", &canvas.transform());
    menu.AddComponent<RectTransform>().Stretch();
    int clicks = 0;
    u.MakeButton("Play", menu, {100, 100, 100, 100}, &clicks);
    c.setUp(u);
    std::string why;
    EXPECT_EQ(u.ui.ClickPath(c.path, &why), c.ok) << c.name;
    EXPECT_EQ(clicks, c.ok ? 1 : 0) << c.name;
    if (!c.ok) {
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
  }
}

}  // namespace
}  // namespace engine
