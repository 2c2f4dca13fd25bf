/*
 * Serves the drawing, the hit tests and the touches of an interface from one cached list of
 * laid-out graphics. The list runs in drawing order, so drawing walks it forwards and hit testing
 * backwards. A touch goes from its position to the topmost graphic, then to the nearest enabled
 * widget at or above it; pointers_ remembers which widget each finger pressed until it lifts or
 * vanishes. Clicks by object or path skip the touches and pass a chain of checks that ends in the
 * same hit test.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"

namespace engine {
namespace {

GameObject* ParentObject(const GameObject& o) {
  Transform* p = o.transform().parent();
  return p ? &p->gameObject() : nullptr;
}

// An object destroyed in this frame leaves the interface at once; the layout is worked out again
// when it is gone, at the end of the frame.
bool Gone(const UiElement& e) {
  return e.graphic->gameObject().isDestroyed();
}

// The drawn flag plays no part, so an element left out of the drawing can still take a tap.
bool Hits(const UiElement& e, Vec2 p) {
  if (Gone(e) || !e.graphic->raycastTarget || !e.effect.blocksRaycasts) return false;
  if (e.clipped && !e.clip.Contains(p)) return false;
  return e.screen.width > 0 && e.screen.height > 0 && e.screen.Contains(p);
}

GameObject* TopHit(const std::vector<UiElement>& elements, Vec2 p) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (Hits(*it, p)) return &it->graphic->gameObject();
  return nullptr;
}

// The widget that takes a tap on an object: the nearest enabled one at or above it.
Selectable* HandlerOf(GameObject* hit) {
  // A disabled widget is passed over for one further up, but an enabled widget that is not
  // interactable is still returned: it absorbs the touch instead of handing it to a parent.
  for (GameObject* o = hit; o; o = ParentObject(*o))
    for (Selectable* s : o->GetComponents<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The widget's state colour. For a widget on the graphic's own object the canvas groups' say on
// interaction was worked out with the layout, and is not looked up again for every drawing.
Color StateColorOf(const UiElement& e) {
  const Selectable& s = *e.tint;
  // The effect kept with the element was worked out for the graphic's own object, so a widget
  // further up has to work out its state colour itself.
  if (&s.gameObject() != &e.graphic->gameObject()) return s.stateColor();
  if (!s.interactable || !s.isActiveAndEnabled() || !e.effect.interactable) return s.disabledColor;
  return s.isPressed() ? s.pressedColor : s.normalColor;
}

}  // namespace

UiSystem::UiSystem(World& world) : WorldModule(world), input_(world.Module<Input>()) {}

GameObject* UiSystem::HitTest(Vec2 screenPosition) const {
  return TopHit(elements_.Get(world()), screenPosition);
}

bool UiSystem::IsPointerOverUi(int fingerId) const {
  Vec2 position;
  if (const Touch* t = input_.FindTouch(fingerId))
    position = t->position;
  else if (fingerId == 0)
    position = input_.mousePosition();
  else
    return false;
  return HitTest(position) != nullptr;
}

std::vector<UiDrawItem> UiSystem::CollectDrawList() const {
  const std::vector<UiElement>& elements = elements_.Get(world());

  std::vector<UiDrawItem> items;
  items.reserve(elements.size());
  for (const UiElement& e : elements) {
    if (!e.drawn || Gone(e)) continue;
    const Graphic& g = *e.graphic;
    UiDrawItem item;
    item.rect = e.screen;
    item.rotation = e.layout.rotation;
    item.color = g.color;
    if (e.tint) {
      item.color = Multiply(item.color, StateColorOf(e));
      item.pressed = e.tint->isPressed();
    }
    // Alphas multiply: a graphic at 0.8, tinted at 0.5, in a group at 0.5 and with a widgetAlpha
    // of 1 comes out at 0.2. At zero the whole item is dropped, outline included.
    item.color.a *= e.effect.alpha * g.widgetAlpha;
    if (item.color.a <= 0) continue;
    item.clipped = e.clipped;
    item.clip = e.clip;
    item.sortingOrder = e.sortingOrder;
    if (const Image* image = e.image) {
      item.kind = UiDrawItem::Kind::Image;
      item.sprite = image->sprite;
      item.imageType = image->type;
      item.fillMethod = image->fillMethod;
      item.fillOrigin = image->fillOrigin;
      item.fillAmount = Clamp01(image->fillAmount);
      item.fillClockwise = image->fillClockwise;
      item.preserveAspect = image->preserveAspect;
    } else if (const Text* text = e.text) {
      if (text->text.empty()) continue;
      // Converts font and outline sizes to screen pixels: a scale factor of 2 and a scale.y of
      // -1.5 give 3, so a font size of 20 becomes 60. The absolute value keeps a flipped label's
      // size positive.
      float pixels = e.layout.scaleFactor * std::abs(e.layout.scale.y);
      item.kind = UiDrawItem::Kind::Text;
      item.text = text->text;
      item.fontSize = text->fontSize * pixels;
      item.alignment = text->alignment;
      item.bold = text->bold;
      item.wrap = text->wrap;
      item.autoSize = text->autoSize;
      item.outline = text->outline;
      item.outlineColor = text->outlineColor;
      item.outlineColor.a *= e.effect.alpha * g.widgetAlpha;
      item.outlineWidth = text->outlineWidth * pixels;
      item.lineSpacing = text->lineSpacing;
    } else {
      continue;
    }
    items.push_back(std::move(item));
  }
  return items;
}

void UiSystem::BeginFrame() {
  Dispatch();
}

void UiSystem::Dispatch() {
  // Pointers whose finger went away without an end (a scene load, a lost window) let go.
  std::erase_if(pointers_, [&](const Pointer& p) {
    if (input_.FindTouch(p.finger)) return false;
    if (Selectable* s = p.pressed.get()) s->pressed_ = false;
    return true;
  });
  // The touches share the laid-out interface; a widget's handler may change the interface, and
  // the next touch then finds it laid out again.
  auto hitTest = [&](Vec2 p) { return TopHit(elements_.Get(world()), p); };
  for (const Touch& t : input_.touches()) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.finger == t.fingerId; });
    switch (t.phase) {
      case TouchPhase::Began: {
        Selectable* s = HandlerOf(hitTest(t.position));
        // Stays empty when the touch lands on nothing or on a widget that is not interactable. The
        // finger is recorded all the same, so sliding onto a button and lifting there clicks
        // nothing.
        Ref<Selectable> pressed;
        if (s && s->IsInteractable()) {
          s->pressed_ = true;
          pressed = Ref<Selectable>(s);
          s->OnPointerDown(t.position);
        }
        if (it != pointers_.end())
          it->pressed = pressed;
        else
          pointers_.push_back({t.fingerId, pressed});
        break;
      }
      case TouchPhase::Moved:
        // No hit test here: the pressed widget keeps getting the drag after the finger has slid
        // off it.
        if (it != pointers_.end())
          if (Selectable* s = it->pressed.get(); s && s->IsInteractable()) {
            s->OnDrag(t.position);
          }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        if (it == pointers_.end()) break;
        // Copied out because the erase invalidates the iterator. The entry goes first, so a click
        // handler finds this finger already released.
        Ref<Selectable> pressed = it->pressed;
        pointers_.erase(it);
        Selectable* s = pressed.get();
        if (!s) break;
        s->pressed_ = false;
        // Compares widgets, not graphics: pressing a button's label and lifting over its
        // background still clicks. A cancelled touch fails the first test, so it releases the
        // widget without a click or another layout.
        if (t.phase == TouchPhase::Ended && HandlerOf(hitTest(t.position)) == s &&
            s->IsInteractable()) {
          s->OnPointerClick();
        }
        break;
      }
      case TouchPhase::Stationary:
      case TouchPhase::None:
        break;
    }
  }
}

// Calls the click handler directly, with no pressed state and no OnPointerDown before it.
bool UiSystem::Click(GameObject& object, std::string* whyNot) {
  Selectable* widget = Tappable(object, whyNot);
  if (!widget) return false;
  widget->OnPointerClick();
  return true;
}

bool UiSystem::CanClickPath(std::string_view objectPath) const {
  GameObject* object = world().FindByPath(objectPath);
  return object && Tappable(*object, nullptr);
}

// The first check to fail gives the reason, so their order decides what the caller reads. On
// success whyNot is left untouched.
Selectable* UiSystem::Tappable(GameObject& object, std::string* whyNot) const {
  auto fail = [&](std::string reason) -> Selectable* {
    if (whyNot) *whyNot = object.Path() + " " + reason;
    return nullptr;
  };
  if (object.isDestroyed()) return fail("is destroyed");
  for (GameObject* o = &object; o; o = ParentObject(*o)) {
    if (!o->activeSelf())
      return fail(o == &object ? "is inactive" : "is inactive (" + o->Path() + " is off)");
  }
  for (GameObject* o = &object; o; o = ParentObject(*o)) {
    Vec3 s = o->transform().localScale();
    if (s.x == 0 || s.y == 0)
      return fail(o == &object ? "is hidden (scale 0)"
                               : "is hidden (" + o->Path() + " has scale 0)");
  }
  Selectable* widget = object.GetComponent<Button>();
  if (!widget) widget = object.GetComponent<Toggle>();
  if (!widget) return fail("is not a button");
  if (!widget->enabled()) return fail("has its button switched off");
  if (!object.GetComponentInParent<Canvas>()) return fail("is not on a canvas");
  CanvasGroup::Effect effect = CanvasGroup::EffectOn(object);
  if (!effect.blocksRaycasts) return fail("takes no taps (its canvas group blocks no raycasts)");
  if (!widget->interactable) return fail("is not interactable");
  if (!effect.interactable) return fail("is not interactable (its canvas group is not)");

  // A finger would reach it only where nothing else lies on top.
  const std::vector<UiElement>& elements = elements_.Get(world());
  Rect r = LayoutOf(object).ScreenRect();
  // The centre, then the middle of each quarter: for a rectangle at x 100 and 200 wide, x is 200,
  // 150 or 250. One open probe is enough, so a partly covered widget still counts.
  const Vec2 probes[] = {r.Center(),
                         {r.x + r.width * 0.25f, r.y + r.height * 0.25f},
                         {r.x + r.width * 0.75f, r.y + r.height * 0.25f},
                         {r.x + r.width * 0.25f, r.y + r.height * 0.75f},
                         {r.x + r.width * 0.75f, r.y + r.height * 0.75f}};
  GameObject* cover = nullptr;
  bool reachable = false;
  for (Vec2 p : probes) {
    GameObject* hit = TopHit(elements, p);
    // No hit also counts as open, since nothing lies on top there. A hit on a child, such as a
    // label, counts when it leads back to this widget.
    if (!hit || HandlerOf(hit) == widget) {
      reachable = true;
      break;
    }
    // Keeps the first obstacle met, the one at the centre. Failing below means that all five
    // probes hit something, so cover is set by then.
    if (!cover) cover = hit;
  }
  if (!reachable) return fail("is covered by " + cover->Path());
  return widget;
}

bool UiSystem::ClickPath(std::string_view objectPath, std::string* whyNot) {
  GameObject* object = world().FindByPath(objectPath);
  if (!object) {
    if (whyNot) *whyNot = "no object at " + std::string(objectPath);
    return false;
  }
  return Click(*object, whyNot);
}

}  // namespace engine
