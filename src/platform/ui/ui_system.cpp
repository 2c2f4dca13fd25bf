#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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

// One graphic on show, in drawing order.
struct Element {
  Graphic* graphic;
  UiLayout layout;
  Rect screen;
  CanvasGroup::Effect effect;
  bool clipped;
  Rect clip;
  bool drawn;
  int sortingOrder;
};

CanvasGroup::Effect Combine(CanvasGroup::Effect e, const std::vector<CanvasGroup*>& groups) {
  bool reset = false;
  for (const CanvasGroup* g : groups) reset = reset || (g->enabled() && g->ignoreParentGroups);
  if (reset) e = {};
  for (const CanvasGroup* g : groups) {
    if (!g->enabled()) continue;
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
  }
  return e;
}

// The area a graphic can touch on screen: its rectangle, turned when it is turned, and for a
// text as far as its characters could run past the rectangle.
Rect Reach(const Graphic& g, const Rect& screen, float rotation, float pixelsPerUnit) {
  Rect r = screen;
  if (const auto* text = dynamic_cast<const Text*>(&g)) {
    const float em = std::abs(text->fontSize * pixelsPerUnit) * std::max(1.0f, text->lineSpacing);
    const float run = em * 2 * static_cast<float>(text->text.size() + 1) +
                      std::abs(text->outlineWidth * pixelsPerUnit) * 2;
    r = {r.x - run, r.y - run, r.width + 2 * run, r.height + 2 * run};
  }
  if (rotation != 0) {
    const Vec2 c = r.Center();
    const float half = 0.5f * std::sqrt(r.width * r.width + r.height * r.height);
    r = {c.x - half, c.y - half, 2 * half, 2 * half};
  }
  return r;
}

bool Apart(const Rect& a, const Rect& b) {
  return a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y;
}

// Sibling indices from the root, the root's place among the world's roots first.
std::vector<int> HierarchyRank(const GameObject& o, const std::vector<GameObject*>& roots) {
  std::vector<int> rank;
  const GameObject* at = &o;
  for (; ParentObject(*at); at = ParentObject(*at))
    rank.push_back(at->transform().GetSiblingIndex());
  auto it = std::find(roots.begin(), roots.end(), at);
  rank.push_back(static_cast<int>(it - roots.begin()));
  std::reverse(rank.begin(), rank.end());
  return rank;
}

class ElementCollector {
 public:
  ElementCollector(std::vector<Element>& out, ComponentKinds& kinds) : out_(out), kinds_(kinds) {}

  void Visit(GameObject& object, const UiLayout& layout, CanvasGroup::Effect parentEffect,
             bool clipped, Rect clip, int order) {
    if (layout.hidden()) return;
    // Deeper visits may grow the lists, so this one's are only used before its children.
    if (groups_.size() <= depth_) {
      groups_.resize(depth_ + 1);
      graphics_.resize(depth_ + 1);
    }
    // One look at each component says what it is to the interface.
    std::vector<CanvasGroup*>& groups = groups_[depth_];
    std::vector<Graphic*>& graphics = graphics_[depth_];
    groups.clear();
    graphics.clear();
    const Mask* mask = nullptr;
    for (const auto& c : object.components()) {
      if (c->isDestroyed()) continue;
      const unsigned kind = kinds_.Of(*c);
      if (kind & ComponentKinds::kGraphic) graphics.push_back(static_cast<Graphic*>(c.get()));
      if (kind & ComponentKinds::kCanvasGroup) groups.push_back(static_cast<CanvasGroup*>(c.get()));
      if ((kind & ComponentKinds::kMask) && !mask) mask = static_cast<const Mask*>(c.get());
    }
    CanvasGroup::Effect effect = Combine(parentEffect, groups);
    Rect screen = layout.ScreenRect();
    bool masking = mask && mask->enabled();
    for (Graphic* g : graphics) {
      if (!g->enabled()) continue;
      // Outside its mask a graphic shows nothing and takes no tap: it is left out.
      if (clipped &&
          Apart(Reach(*g, screen, layout.rotation, layout.scaleFactor * std::abs(layout.scale.y)),
                clip))
        continue;
      out_.push_back(
          {g, layout, screen, effect, clipped, clip, !masking || mask->showMaskGraphic, order});
    }
    if (masking) {
      clip = clipped ? Intersect(clip, screen) : screen;
      clipped = true;
    }
    ++depth_;
    for (GameObject* child : object.transform().children()) {
      if (!child->activeSelf() || child->isDestroyed()) continue;
      if (const Canvas* c = CanvasOf(*child)) {
        // A switched-off canvas hides its subtree; an overriding one draws in its own turn.
        if (!c->enabled() || c->isRootCanvas()) continue;
      }
      Visit(*child, LayoutChild(layout, *child), effect, clipped, clip, order);
    }
    --depth_;
  }

 private:
  const Canvas* CanvasOf(const GameObject& object) const {
    for (const auto& c : object.components())
      if (!c->isDestroyed() && (kinds_.Of(*c) & ComponentKinds::kCanvas))
        return static_cast<const Canvas*>(c.get());
    return nullptr;
  }

  std::vector<Element>& out_;
  ComponentKinds& kinds_;
  // Lists of the objects on the path being walked, one pair per depth, kept between objects.
  std::vector<std::vector<CanvasGroup*>> groups_;
  std::vector<std::vector<Graphic*>> graphics_;
  std::size_t depth_ = 0;
};

std::vector<Element> CollectElements(const World& world, ComponentKinds& kinds) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas() && !c->gameObject().isDestroyed()) canvases.push_back(c);
  std::vector<GameObject*> roots = world.RootObjects();
  std::vector<std::pair<int, std::vector<int>>> keys;
  std::map<const Canvas*, std::size_t> keyIndex;
  for (Canvas* c : canvases) {
    keyIndex[c] = keys.size();
    keys.emplace_back(c->sortingOrder, HierarchyRank(c->gameObject(), roots));
  }
  std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
    return keys[keyIndex[a]] < keys[keyIndex[b]];
  });

  std::vector<Element> out;
  ElementCollector collector(out, kinds);
  for (Canvas* c : canvases) {
    GameObject& o = c->gameObject();
    GameObject* parent = ParentObject(o);
    CanvasGroup::Effect above = parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect{};
    collector.Visit(o, LayoutOf(o), above, false, {}, c->sortingOrder);
  }
  return out;
}

bool Hits(const Element& e, Vec2 p) {
  if (!e.graphic->raycastTarget || !e.effect.blocksRaycasts) return false;
  if (e.clipped && !e.clip.Contains(p)) return false;
  return e.screen.width > 0 && e.screen.height > 0 && e.screen.Contains(p);
}

GameObject* TopHit(const std::vector<Element>& elements, Vec2 p) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (Hits(*it, p)) return &it->graphic->gameObject();
  return nullptr;
}

// The widget that takes a tap on an object: the nearest enabled one at or above it.
Selectable* HandlerOf(GameObject* hit) {
  for (GameObject* o = hit; o; o = ParentObject(*o))
    for (Selectable* s : o->GetComponents<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

unsigned ComponentKinds::Of(const Component& component) {
  const std::type_info* type = &typeid(component);
  if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
  unsigned kind = 0;
  if (dynamic_cast<const Graphic*>(&component)) kind |= kGraphic;
  if (dynamic_cast<const CanvasGroup*>(&component)) kind |= kCanvasGroup;
  if (dynamic_cast<const Mask*>(&component)) kind |= kMask;
  if (dynamic_cast<const Canvas*>(&component)) kind |= kCanvas;
  return kinds_.emplace(type, kind).first->second;
}

UiSystem::UiSystem(World& world) : WorldModule(world), input_(world.Module<Input>()) {}

GameObject* UiSystem::HitTest(Vec2 screenPosition) const {
  return TopHit(CollectElements(world(), kinds_), screenPosition);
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
  std::vector<Element> elements = CollectElements(world(), kinds_);
  std::map<const Graphic*, const Selectable*> tinted;
  for (const Selectable* s : world().FindObjectsOfType<Selectable>())
    if (s->enabled())
      if (const Graphic* g = s->resolvedTargetGraphic()) tinted[g] = s;

  std::vector<UiDrawItem> items;
  items.reserve(elements.size());
  for (const Element& e : elements) {
    if (!e.drawn) continue;
    const Graphic& g = *e.graphic;
    UiDrawItem item;
    item.rect = e.screen;
    item.rotation = e.layout.rotation;
    item.color = g.color;
    if (auto it = tinted.find(&g); it != tinted.end()) {
      item.color = Multiply(item.color, it->second->stateColor());
      item.pressed = it->second->isPressed();
    }
    item.color.a *= e.effect.alpha * g.widgetAlpha;
    if (item.color.a <= 0) continue;
    item.clipped = e.clipped;
    item.clip = e.clip;
    item.sortingOrder = e.sortingOrder;
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
      item.kind = UiDrawItem::Kind::Image;
      item.sprite = image->sprite;
      item.imageType = image->type;
      item.fillMethod = image->fillMethod;
      item.fillOrigin = image->fillOrigin;
      item.fillAmount = Clamp01(image->fillAmount);
      item.fillClockwise = image->fillClockwise;
      item.preserveAspect = image->preserveAspect;
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
      if (text->text.empty()) continue;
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
  // The touches of a frame share one layout of the interface; a widget's handler may change the
  // interface, so after one ran the next touch lays it out again.
  std::optional<std::vector<Element>> elements;
  auto hitTest = [&](Vec2 p) {
    if (!elements) elements = CollectElements(world(), kinds_);
    return TopHit(*elements, p);
  };
  for (const Touch& t : input_.touches()) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.finger == t.fingerId; });
    switch (t.phase) {
      case TouchPhase::Began: {
        Selectable* s = HandlerOf(hitTest(t.position));
        Ref<Selectable> pressed;
        if (s && s->IsInteractable()) {
          s->pressed_ = true;
          pressed = Ref<Selectable>(s);
          elements.reset();
          s->OnPointerDown(t.position);
        }
        if (it != pointers_.end())
          it->pressed = pressed;
        else
          pointers_.push_back({t.fingerId, pressed});
        break;
      }
      case TouchPhase::Moved:
        if (it != pointers_.end())
          if (Selectable* s = it->pressed.get(); s && s->IsInteractable()) {
            elements.reset();
            s->OnDrag(t.position);
          }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        if (it == pointers_.end()) break;
        Ref<Selectable> pressed = it->pressed;
        pointers_.erase(it);
        Selectable* s = pressed.get();
        if (!s) break;
        s->pressed_ = false;
        if (t.phase == TouchPhase::Ended && HandlerOf(hitTest(t.position)) == s &&
            s->IsInteractable()) {
          elements.reset();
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
  std::vector<Element> elements = CollectElements(world(), kinds_);
  Rect r = LayoutOf(object).ScreenRect();
  const Vec2 probes[] = {r.Center(),
                         {r.x + r.width * 0.25f, r.y + r.height * 0.25f},
                         {r.x + r.width * 0.75f, r.y + r.height * 0.25f},
                         {r.x + r.width * 0.25f, r.y + r.height * 0.75f},
                         {r.x + r.width * 0.75f, r.y + r.height * 0.75f}};
  GameObject* cover = nullptr;
  bool reachable = false;
  for (Vec2 p : probes) {
    GameObject* hit = TopHit(elements, p);
    if (!hit || HandlerOf(hit) == widget) {
      reachable = true;
      break;
    }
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
