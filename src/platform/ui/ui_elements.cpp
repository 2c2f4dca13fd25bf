#include "platform/ui/ui_elements.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/interface_change_log.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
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

// The most lines a text can break into in a box `boxWidth` pixels wide when no character
// advances more than `perCharacter` pixels. A line either finishes a word or holds at least as many
// letters of it as surely fit; a paragraph starting with spaces may spend one line on them; a word
// with letters beyond plain ASCII (which may join and cannot always be cut where they fit) is
// counted a line a byte.
float MostLines(std::string_view text, float boxWidth, float perCharacter) {
  const std::size_t fit = std::max<std::size_t>(
      1, static_cast<std::size_t>(std::floor(std::floor(boxWidth) / perCharacter)));
  std::size_t lines = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(start, end - start);
    std::size_t paragraphLines = 0;
    std::size_t i = 0;
    if (!paragraph.empty() && paragraph[0] == ' ') ++paragraphLines;
    while (i < paragraph.size()) {
      if (paragraph[i] == ' ') {
        ++i;
        continue;
      }
      std::size_t j = i;
      bool plain = true;
      for (; j < paragraph.size() && paragraph[j] != ' '; ++j)
        plain = plain && static_cast<unsigned char>(paragraph[j]) < 0x80;
      paragraphLines += plain ? (j - i + fit - 1) / fit : j - i;
      i = j;
    }
    lines += std::max<std::size_t>(1, paragraphLines);
    if (end == text.size()) break;
    start = end + 1;
  }
  return static_cast<float>(lines);
}

// The area a graphic can touch on screen: its rectangle, turned when it is turned, and for a
// text as far as its characters could run past the rectangle. Across, a character is taken to
// advance at most two ems. Down, the text may break into as many lines as that allows, a line of
// the interface's faces is at most a quarter em taller than the em (rounded to whole pixels, at
// the four pixels a font is drawn at least), and one line more is left for rounding and marks
// above the line.
Rect Reach(const Text* text, const Rect& screen, float rotation, float pixelsPerUnit) {
  Rect r = screen;
  if (text) {
    const float em = std::abs(text->fontSize * pixelsPerUnit);
    const float spacing = std::max(1.0f, text->lineSpacing.value());
    const float characters = static_cast<float>(text->text.size() + 1);
    const float outline = std::abs(text->outlineWidth * pixelsPerUnit) * 2;
    const float across = em * spacing * 2 * characters + outline;
    const float drawnEm = std::max(em + 0.5f, 4.0f);
    const float line = drawnEm * 1.25f * spacing + 2;
    const float lines =
        std::min(characters, MostLines(text->text.value(), screen.width, drawnEm * 2 + 1) + 1);
    const float down = std::min(across, line * lines + outline);
    r = {r.x - across, r.y - down, r.width + 2 * across, r.height + 2 * down};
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

// Whether a graphic reaching over `reach` can colour a pixel of the clip, which is drawn out to
// whole pixels; one that only touches its edge still takes a tap on that edge.
bool ShowsIn(const Rect& reach, const Rect& clip) {
  const float x0 = std::floor(clip.x), y0 = std::floor(clip.y);
  const float x1 = std::ceil(clip.x + clip.width), y1 = std::ceil(clip.y + clip.height);
  return reach.x < x1 && x0 < reach.x + reach.width && reach.y < y1 && y0 < reach.y + reach.height;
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

// Children of one element from which on their reaches are kept with the layout: below it a walk
// over all of them costs less than looking them up.
constexpr std::size_t kChildrenWithReaches = 16;

// Walks a canvas's objects in drawing order, noting on the way the values the result depends on
// that the world's interface version does not hear of, and how far each subtree reaches on screen.
class ElementCollector {
 public:
  ElementCollector(std::vector<UiElement>& out, ComponentKinds& kinds,
                   std::vector<UiElements::GroupSeen>& groupsSeen,
                   std::vector<UiElements::MaskSeen>& masksSeen,
                   std::unordered_map<const GameObject*, ChildReaches>& reaches)
      : out_(out),
        kinds_(kinds),
        groupsSeen_(groupsSeen),
        masksSeen_(masksSeen),
        reaches_(reaches) {}

  void VisitCanvas(GameObject& object, CanvasGroup::Effect parentEffect, int order) {
    object.transform().MarkOnInterface();
    Look(object);
    Visit(object, LayoutOf(object), parentEffect, false, {}, order);
  }

 private:
  // What the components of an object are to the interface.
  struct Parts {
    std::vector<CanvasGroup*> groups;
    std::vector<std::pair<Graphic*, unsigned>> graphics;
    const Mask* mask = nullptr;
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
  };

  // One look at each component of the object at the current depth says what it is.
  Parts& Look(const GameObject& object) {
    // Deeper visits may grow the list, so an object's parts are only used before its children.
    if (parts_.size() <= depth_) parts_.resize(depth_ + 1);
    Parts& parts = parts_[depth_];
    parts.groups.clear();
    parts.graphics.clear();
    parts.mask = nullptr;
    parts.canvas = nullptr;
    parts.rect = nullptr;
    for (const auto& c : object.components()) {
      if (c->isDestroyed()) continue;
      const unsigned kind = kinds_.Of(*c);
      if (kind & ComponentKinds::kGraphic)
        parts.graphics.emplace_back(static_cast<Graphic*>(c.get()), kind);
      if (kind & ComponentKinds::kCanvasGroup)
        parts.groups.push_back(static_cast<CanvasGroup*>(c.get()));
      if ((kind & ComponentKinds::kMask) && !parts.mask)
        parts.mask = static_cast<const Mask*>(c.get());
      if ((kind & ComponentKinds::kCanvas) && !parts.canvas)
        parts.canvas = static_cast<const Canvas*>(c.get());
      if ((kind & ComponentKinds::kRectTransform) && !parts.rect)
        parts.rect = static_cast<const RectTransform*>(c.get());
    }
    return parts;
  }

  // Visits an object whose parts were looked at.
  ScreenReach Visit(GameObject& object, const UiLayout& layout, CanvasGroup::Effect parentEffect,
                    bool clipped, Rect clip, int order) {
    ScreenReach reach;
    if (layout.hidden()) return reach;
    const Parts& parts = parts_[depth_];
    for (const CanvasGroup* g : parts.groups)
      groupsSeen_.push_back(
          {g, g->alpha, g->interactable, g->blocksRaycasts, g->ignoreParentGroups});
    const Mask* mask = parts.mask;
    if (mask) masksSeen_.push_back({mask, mask->showMaskGraphic});
    CanvasGroup::Effect effect = Combine(parentEffect, parts.groups);
    Rect screen = layout.ScreenRect();
    bool masking = mask && mask->enabled();
    for (const auto& [g, kind] : parts.graphics) {
      if (!g->enabled()) continue;
      const Text* text = (kind & ComponentKinds::kText) ? static_cast<const Text*>(g) : nullptr;
      const Rect graphicReach =
          Reach(text, screen, layout.rotation, layout.scaleFactor * std::abs(layout.scale.y));
      reach.Add(graphicReach);
      // Outside its mask a graphic shows nothing and takes no tap: it is left out.
      if (clipped && Apart(graphicReach, clip)) continue;
      const bool drawn =
          (!masking || mask->showMaskGraphic) && (!clipped || ShowsIn(graphicReach, clip));
      UiElement& e =
          out_.emplace_back(UiElement{g, layout, screen, effect, clipped, clip, drawn, order});
      e.text = text;
      if (kind & ComponentKinds::kImage) e.image = static_cast<const Image*>(g);
    }
    if (masking) {
      clip = clipped ? Intersect(clip, screen) : screen;
      clipped = true;
    }
    const std::size_t slot = depth_;
    ++depth_;
    const std::vector<GameObject*>& children = object.transform().children();
    if (children.size() < kChildrenWithReaches) {
      for (GameObject* child : children)
        reach.Add(VisitChild(*child, layout, effect, clipped, clip, order));
    } else {
      const ChildReaches::Frame frame = ChildReaches::FrameOf(layout);
      // Entries of the map stay in place while deeper visits add others.
      ChildReaches& kept = reaches_[&object];
      if (clipped && kept.Holds(frame, children.size())) {
        // Nothing under the children changed: only those that can show inside the clip are
        // laid out. Indexed each time: deeper visits may grow the list of lists.
        if (near_.size() <= slot) near_.resize(slot + 1);
        kept.Near(frame, clip, near_[slot]);
        for (std::size_t n = 0; n < near_[slot].size(); ++n)
          VisitChild(*children[near_[slot][n]], layout, effect, clipped, clip, order);
        reach.Add(kept.Total(frame));
      } else {
        kept.Start(frame, children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
          const ScreenReach r = VisitChild(*children[i], layout, effect, clipped, clip, order);
          kept.Set(i, r);
          reach.Add(r);
        }
      }
    }
    --depth_;
    return reach;
  }

  ScreenReach VisitChild(GameObject& child, const UiLayout& layout, CanvasGroup::Effect effect,
                         bool clipped, const Rect& clip, int order) {
    // Marked even when off, so that switching it on is heard.
    child.transform().MarkOnInterface();
    if (!child.activeSelf() || child.isDestroyed()) return {};
    const Parts& parts = Look(child);
    // A switched-off canvas hides its subtree; an overriding one draws in its own turn.
    if (parts.canvas && (!parts.canvas->enabled() || parts.canvas->isRootCanvas())) return {};
    return Visit(child, LayoutChild(layout, child, parts.rect), effect, clipped, clip, order);
  }

  std::vector<UiElement>& out_;
  ComponentKinds& kinds_;
  std::vector<UiElements::GroupSeen>& groupsSeen_;
  std::vector<UiElements::MaskSeen>& masksSeen_;
  std::unordered_map<const GameObject*, ChildReaches>& reaches_;
  // The parts of the objects on the path being walked and the children found near a clip, one
  // entry per depth, kept between objects.
  std::vector<Parts> parts_;
  std::vector<std::vector<std::size_t>> near_;
  std::size_t depth_ = 0;
};

}  // namespace

const std::vector<UiElement>& UiElements::Get(const World& world) {
  // The version first: while it holds, or only rectangles changed, no component came or went and
  // everything kept beside the list is still there.
  if (built_ && version_ == world.interfaceVersion()) {
    if (!SameUnheard(world)) Rebuild(world);
  } else if (built_ && OnlyRectanglesChanged(world) && SameUnheard(world)) {
    Relayout(world);
  } else {
    Rebuild(world);
  }
  return elements_;
}

bool UiElements::SameUnheard(const World& world) {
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

bool UiElements::OnlyRectanglesChanged(const World& world) {
  const InterfaceChangeLog* log = world.FindModule<InterfaceChangeLog>();
  return log && log->OnlyRectanglesSince(version_, world.interfaceVersion(), changed_);
}

void UiElements::Rebuild(const World& world) {
  canvases_.clear();
  reaches_.clear();
  world.FindObjectsOfType<Canvas>(scratch_);
  drawOrder_.clear();
  for (Canvas* c : scratch_) {
    canvases_.push_back(SeeCanvas(*c));
    c->transform().MarkOnInterface();
    if (c->enabled() && c->isRootCanvas() && !c->gameObject().isDestroyed())
      drawOrder_.push_back(c);
  }
  std::vector<GameObject*> roots = world.RootObjects();
  std::vector<std::pair<int, std::vector<int>>> keys;
  std::map<const Canvas*, std::size_t> keyIndex;
  for (Canvas* c : drawOrder_) {
    keyIndex[c] = keys.size();
    keys.emplace_back(c->sortingOrder, HierarchyRank(c->gameObject(), roots));
  }
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [&](const Canvas* a, const Canvas* b) {
    return keys[keyIndex[a]] < keys[keyIndex[b]];
  });

  tints_.clear();
  for (const Selectable* s : world.FindObjectsOfType<Selectable>()) {
    // Marked so that switching the widget or its object off is heard.
    s->transform().MarkOnInterface();
    if (s->enabled())
      if (const Graphic* g = s->resolvedTargetGraphic()) tints_[g] = s;
  }
  changed_.clear();
  Relayout(world);
}

void UiElements::Relayout(const World& world) {
  // A changed rectangle moves its own subtree within the reaches kept for it, but changes the
  // reaches its parents keep of the branch it is in.
  for (const GameObject* o : changed_)
    for (const GameObject* up = ParentObject(*o); up; up = ParentObject(*up)) reaches_.erase(up);
  changed_.clear();

  elements_.clear();
  groups_.clear();
  masks_.clear();
  ElementCollector collector(elements_, kinds_, groups_, masks_, reaches_);
  for (Canvas* c : drawOrder_) {
    GameObject& o = c->gameObject();
    GameObject* parent = ParentObject(o);
    CanvasGroup::Effect above = parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect{};
    collector.VisitCanvas(o, above, c->sortingOrder);
  }
  for (UiElement& e : elements_) {
    if (auto it = tints_.find(e.graphic); it != tints_.end()) e.tint = it->second;
  }
  built_ = true;
  version_ = world.interfaceVersion();
}

}  // namespace engine
