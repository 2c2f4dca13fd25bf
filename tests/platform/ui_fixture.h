#pragma once

#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

// A world with an interface on the 1080x1920 reference screen, where canvas units are pixels.
struct UiWorld {
  World world;
  Input& input = world.Module<Input>();
  UiSystem& ui = world.Module<UiSystem>();

  GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& o = world.CreateObject(name);
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
  }
  // An image whose rectangle is (x, y, w, h) inside its parent, measured from the parent's bottom
  // left corner.
  GameObject& MakePanel(const std::string& name, GameObject& parent, Rect r) {
    GameObject& o = world.CreateObject(name, &parent.transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    o.AddComponent<Image>();
    return o;
  }
  Button& MakeButton(const std::string& name, GameObject& parent, Rect r, int* clicks = nullptr) {
    Button& b = MakePanel(name, parent, r).AddComponent<Button>();
    if (clicks) b.onClick.Add([clicks] { ++*clicks; });
    return b;
  }
  void Step() { world.Step(1.0f / 60); }
  void Press(Vec2 p, int finger = 0) {
    input.PointerDown(finger, p);
    Step();
  }
  void Release(Vec2 p, int finger = 0) {
    input.PointerUp(finger, p);
    Step();
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
  std::string HitName(Vec2 p) const {
    GameObject* o = ui.HitTest(p);
    return o ? o->name : "";
  }
};

}  // namespace engine
