#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/layout.h"

namespace engine {

// A rectangle on screen that grows to take in others; empty until the first.
struct ScreenReach {
  Rect box;
  bool any = false;
  void Add(const Rect& r);
  void Add(const ScreenReach& r) {
    if (r.any) Add(r.box);
  }
};

// How far the subtree of each child of one element reaches on screen, kept with the layout so
// that a walk under a mask visits only the children that can show inside it (a scrolling list of
// a thousand cells lays out the few in view). The reaches are those of the last walk over all the
// children. They hold while nothing under the children changed and the parent only moved (the
// same size, scales and turn): the children then moved with it, by as much.
class ChildReaches {
 public:
  // What of the parent's layout the children's reaches depend on, and where it is.
  struct Frame {
    Vec2 origin;
    Vec2 size;
    Vec2 scale;
    float rotation = 0;
    float scaleFactor = 0;
  };
  static Frame FrameOf(const UiLayout& parent);

  // Starts again for a walk over all `children` of a parent laid out in `frame`.
  void Start(const Frame& frame, std::size_t children);
  void Set(std::size_t child, const ScreenReach& reach);
  // Whether the kept reaches still hold for the parent laid out in `frame` with that many children.
  bool Holds(const Frame& frame, std::size_t children) const;
  // The children whose subtree may show inside `clip` with the parent in `frame`, in sibling order.
  void Near(const Frame& frame, const Rect& clip, std::vector<std::size_t>& out);
  // The reach of all the children together, with the parent in `frame`.
  ScreenReach Total(const Frame& frame) const;

 private:
  Vec2 Shift(const Frame& frame) const { return frame.origin - frame_.origin; }

  Frame frame_;
  bool started_ = false;
  std::vector<Rect> reaches_;
  std::vector<bool> some_;
  ScreenReach total_;
  // Children with a reach by the bottom of it, sorted when first asked, and the tallest reach,
  // so that the children near a clip are found by two searches.
  std::vector<std::uint32_t> byBottom_;
  bool sorted_ = false;
  float tallest_ = 0;
};

}  // namespace engine
