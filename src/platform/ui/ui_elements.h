#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/child_reaches.h"
#include "platform/ui/component_kinds.h"
#include "platform/ui/layout.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Image;
class Mask;
class Selectable;
class Text;
class World;

// One graphic on show, in drawing order.
struct UiElement {
  Graphic* graphic;
  UiLayout layout;
  Rect screen;
  CanvasGroup::Effect effect;
  bool clipped;
  Rect clip;
  bool drawn;
  int sortingOrder;
  // What the graphic is, and the widget whose state colour tints it, if any.
  const Image* image = nullptr;
  const Text* text = nullptr;
  const Selectable* tint = nullptr;
};

// The graphics of a world's canvases that are on show, in drawing order, with their layout: laid
// out again only when something they depend on changed, not at every frame and touch. The world's
// interface version hears of moves, parenting, activation, enabling and components coming or
// going, and of the values of rectangles, labels and widget targets; the few values the game sets
// directly that it does not hear of (canvas, canvas group and mask settings) are kept beside the
// list and compared before it is used again. When all that changed was rectangles moving or
// resizing, the layout reuses what it knows of the branches those changes do not reach: under a
// mask it lays out only the children of a long list that can show inside it.
class UiElements {
 public:
  const std::vector<UiElement>& Get(const World& world);

  struct CanvasSeen {
    const Canvas* canvas;
    bool enabled;
    bool root;
    int sortingOrder;
    Vec2 size;
    float scaleFactor;
    CanvasGroup::Effect above;
  };
  struct GroupSeen {
    const CanvasGroup* group;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool ignoreParentGroups;
  };
  struct MaskSeen {
    const Mask* mask;
    bool showMaskGraphic;
  };

 private:
  // Whether the values kept beside the list are as they were; only asked while no component
  // came or went since the list was made.
  bool SameUnheard(const World& world);
  // Whether everything that changed since the list was made is rectangles, and which.
  bool OnlyRectanglesChanged(const World& world);
  void Rebuild(const World& world);
  void Relayout(const World& world);

  ComponentKinds kinds_;
  bool built_ = false;
  std::uint64_t version_ = 0;
  std::vector<UiElement> elements_;
  // The widget tinting each graphic, worked out with the layout.
  std::unordered_map<const Graphic*, const Selectable*> tints_;
  std::vector<CanvasSeen> canvases_;
  std::vector<GroupSeen> groups_;
  std::vector<MaskSeen> masks_;
  std::vector<Canvas*> scratch_;
  // The canvases that start a drawing group, in drawing order.
  std::vector<Canvas*> drawOrder_;
  // Reaches of the children of elements with many children, by element.
  std::unordered_map<const GameObject*, ChildReaches> reaches_;
  std::vector<const GameObject*> changed_;
};

}  // namespace engine
