#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world_module.h"
#include "platform/render/texture.h"
#include "platform/ui/component_kinds.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_elements.h"

namespace engine {

class Component;
class GameObject;
class Input;
class Selectable;

// One thing for the renderer to draw over the 3D scene, in drawing order (later items on top).
struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  // Screen pixels, origin bottom left, y up, all scales applied.
  Rect rect;
  // Turn of the drawing around the rectangle's centre, degrees counter-clockwise.
  float rotation = 0;
  // Graphic colour times the widget tint, with canvas-group alpha multiplied in.
  Color color = Color::White();
  // Clip rectangle in screen pixels when a Mask is above the element.
  bool clipped = false;
  Rect clip;
  // The element belongs to a widget that is held down right now.
  bool pressed = false;
  int sortingOrder = 0;

  // Image.
  SpritePtr sprite;
  Image::Type imageType = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Text; sizes in screen pixels.
  std::string text;
  float fontSize = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool autoSize = false;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 0;
  float lineSpacing = 1;
};

// The interface of a world: draw order, hit testing and tap dispatch to buttons, toggles and
// sliders. Each frame it reads the Input module's touches (right after Input advanced them):
// a finger going down presses the widget under it; lifting it over the same widget clicks it when
// the widget and its canvas groups are interactable; moving it drags a pressed slider. Hidden
// elements (inactive, or scaled to 0) and groups that block no raycasts take no taps.
// Reach it with world.Module<UiSystem>().
class UiSystem : public WorldModule {
 public:
  explicit UiSystem(World& world);

  // The topmost raycast-target graphic's object under a screen point, or nullptr.
  GameObject* HitTest(Vec2 screenPosition) const;
  // Whether a finger's current position is over an interface element; finger 0 without a touch
  // uses the mouse position.
  bool IsPointerOverUi(int fingerId) const;

  // Taps a button or toggle as a finger would, without positions: fails with a reason when the
  // object is missing, inactive, hidden, blocked by its canvas group, not a button or toggle, or
  // not interactable.
  bool Click(GameObject& object, std::string* whyNot = nullptr);
  // The same for an object found by path ("Canvas/Panel/Play"), active or not.
  bool ClickPath(std::string_view objectPath, std::string* whyNot = nullptr);
  // Whether a tap on the object at that path would click it: what a player sees on screen.
  bool CanClickPath(std::string_view objectPath) const;

  // Every visible graphic in drawing order: canvases by sortingOrder, then hierarchy order
  // (parents before children, siblings in sibling order).
  std::vector<UiDrawItem> CollectDrawList() const;

  void BeginFrame() override;
  void BeforeSceneUnload() override { pointers_.clear(); }

 private:
  struct Pointer {
    int finger;
    Ref<Selectable> pressed;
  };
  void Dispatch();
  // The button or toggle a tap on the object reaches, or nullptr with the reason.
  Selectable* Tappable(GameObject& object, std::string* whyNot) const;

  Input& input_;
  std::vector<Pointer> pointers_;
  // Laid out again only after a change, shared by the frame's drawing and every touch.
  mutable UiElements elements_;
};

}  // namespace engine
