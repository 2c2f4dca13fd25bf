#include "platform/ui/ui_elements.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/selectable.h"

namespace engine {
namespace {

GameObject* ParentObject(const GameObject& o) {
  Transform* p = o.transform().parent();
  return p ? &p->gameObject() : nullptr;
}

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

bool Same(const CanvasGroup::Effect& a, const CanvasGroup::Effect& b) {
  return a.alpha == b.alpha && a.interactable == b.interactable &&
         a.blocksRaycasts == b.blocksRaycasts;
}

// The area a graphic can touch on screen: its rectangle, turned when it is turned, and for a
// text as far as its characters could run past the rectangle.
Rect Reach(const Graphic& g, const Rect& screen, float rotation, float pixelsPerUnit) {
  Rect r = screen;
  if (const auto* text = dynamic_cast<const Text*>(&g)) {
    const float em =
        std::abs(text->fontSize * pixelsPerUnit) * std::max(1.0f, text->lineSpacing.value());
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

UiElements::CanvasSeen SeeCanvas(const Canvas& c) {
  UiElements::CanvasSeen seen{&c, c.enabled(), c.isRootCanvas(), c.sortingOrder, {}, 0, {}};
  if (seen.enabled && seen.root && !c.gameObject().isDestroyed()) {
    seen.size = c.size();
    seen.scaleFactor = c.scaleFactor();
    if (const GameObject* parent = ParentObject(c.gameObject()))
      seen.above = CanvasGroup::EffectOn(*parent);
  }
  return seen;
}

bool Same(const UiElements::CanvasSeen& a, const UiElements::CanvasSeen& b) {
  return a.canvas == b.canvas && a.enabled == b.enabled && a.root == b.root &&
         a.sortingOrder == b.sortingOrder && a.size == b.size && a.scaleFactor == b.scaleFactor &&
         Same(a.above, b.above);
}

// Walks a canvas's objects in drawing order, noting on the way the values the result depends on
// that the world's interface version does not hear of.
class ElementCollector {
 public:
  ElementCollector(std::vector<UiElement>& out, ComponentKinds& kinds,
                   std::vector<UiElements::GroupSeen>& groupsSeen,
                   std::vector<UiElements::MaskSeen>& masksSeen)
      : out_(out), kinds_(kinds), groupsSeen_(groupsSeen), masksSeen_(masksSeen) {}

  void Visit(GameObject& object, const UiLayout& layout, CanvasGroup::Effect parentEffect,
             bool clipped, Rect clip, int order) {
    object.transform().MarkOnInterface();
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
    for (const CanvasGroup* g : groups)
      groupsSeen_.push_back(
          {g, g->alpha, g->interactable, g->blocksRaycasts, g->ignoreParentGroups});
    if (mask) masksSeen_.push_back({mask, mask->showMaskGraphic});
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
      // Marked even when off, so that switching it on is heard.
      child->transform().MarkOnInterface();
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

  std::vector<UiElement>& out_;
  ComponentKinds& kinds_;
  std::vector<UiElements::GroupSeen>& groupsSeen_;
  std::vector<UiElements::MaskSeen>& masksSeen_;
  // Lists of the objects on the path being walked, one pair per depth, kept between objects.
  std::vector<std::vector<CanvasGroup*>> groups_;
  std::vector<std::vector<Graphic*>> graphics_;
  std::size_t depth_ = 0;
};

}  // namespace

const std::vector<UiElement>& UiElements::Get(const World& world) {
  if (!Current(world)) Rebuild(world);
  return elements_;
}

bool UiElements::Current(const World& world) {
  // The version first: while it holds, everything kept beside the list is still there.
  if (!built_ || version_ != world.interfaceVersion()) return false;
  world.FindObjectsOfType<Canvas>(scratch_);
  if (scratch_.size() != canvases_.size()) return false;
  for (std::size_t i = 0; i < scratch_.size(); ++i)
    if (!Same(SeeCanvas(*scratch_[i]), canvases_[i])) return false;
  for (const GroupSeen& g : groups_)
    if (g.group->alpha != g.alpha || g.group->interactable != g.interactable ||
        g.group->blocksRaycasts != g.blocksRaycasts ||
        g.group->ignoreParentGroups != g.ignoreParentGroups)
      return false;
  for (const MaskSeen& m : masks_)
    if (m.mask->showMaskGraphic != m.showMaskGraphic) return false;
  return true;
}

void UiElements::Rebuild(const World& world) {
  elements_.clear();
  tints_.clear();
  canvases_.clear();
  groups_.clear();
  masks_.clear();

  world.FindObjectsOfType<Canvas>(scratch_);
  std::vector<Canvas*> canvases;
  for (Canvas* c : scratch_) {
    canvases_.push_back(SeeCanvas(*c));
    c->transform().MarkOnInterface();
    if (c->enabled() && c->isRootCanvas() && !c->gameObject().isDestroyed()) canvases.push_back(c);
  }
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

  ElementCollector collector(elements_, kinds_, groups_, masks_);
  for (Canvas* c : canvases) {
    GameObject& o = c->gameObject();
    GameObject* parent = ParentObject(o);
    CanvasGroup::Effect above = parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect{};
    collector.Visit(o, LayoutOf(o), above, false, {}, c->sortingOrder);
  }

  for (const Selectable* s : world.FindObjectsOfType<Selectable>()) {
    // Marked so that switching the widget or its object off is heard.
    s->transform().MarkOnInterface();
    if (s->enabled())
      if (const Graphic* g = s->resolvedTargetGraphic()) tints_[g] = s;
  }
  for (UiElement& e : elements_) {
    e.image = dynamic_cast<const Image*>(e.graphic);
    e.text = dynamic_cast<const Text*>(e.graphic);
    if (auto it = tints_.find(e.graphic); it != tints_.end()) e.tint = it->second;
  }
  built_ = true;
  version_ = world.interfaceVersion();
}

}  // namespace engine
