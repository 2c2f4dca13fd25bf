/*
 * Records the screen rectangle that each child's subtree covers, so that later walks can pick the
 * children near a clip without visiting the rest. Start clears the record for a parent frame, Set
 * fills it child by child, and Holds tells whether it may still be used. While it holds, Near and
 * Total account for a moved parent by shifting, and the stored rectangles stay as they were
 * recorded.
 */
#include "platform/ui/child_reaches.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScreenReach::Add(const Rect& r) {
  // The first rectangle replaces the box, since a union with the default one would stretch the
  // result towards it.
  if (!any) {
    box = r;
    any = true;
    return;
  }
  const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
  const float x1 = std::max(box.x + box.width, r.x + r.width);
  const float y1 = std::max(box.y + box.height, r.y + r.height);
  box = {x0, y0, x1 - x0, y1 - y0};
}

ChildReaches::Frame ChildReaches::FrameOf(const UiLayout& parent) {
  // The rectangle's corner is scaled and offset in canvas units, then turned into screen pixels:
  // offset 100, scale 2, corner -20 and scale factor 3 give (100 - 40) * 3 = 180.
  const Vec2 corner{parent.offset.x + parent.scale.x * parent.rect.x,
                    parent.offset.y + parent.scale.y * parent.rect.y};
  return {corner * parent.scaleFactor,
          {parent.rect.width, parent.rect.height},
          parent.scale,
          parent.rotation,
          parent.scaleFactor};
}

void ChildReaches::Start(const Frame& frame, std::size_t children) {
  frame_ = frame;
  started_ = true;
  reaches_.assign(children, Rect{});
  some_.assign(children, false);
  total_ = {};
  byBottom_.clear();
  sorted_ = false;
}

// All children must be set before the first Near, because setting one does not mark the sorted
// list as stale. The total only grows, so replacing a child's reach needs a new Start.
void ChildReaches::Set(std::size_t child, const ScreenReach& reach) {
  some_[child] = reach.any;
  reaches_[child] = reach.box;
  total_.Add(reach);
}

// The origin is left out on purpose, as a move is covered by the shift. The other values are
// compared exactly, so even a tiny resize asks for a new walk.
bool ChildReaches::Holds(const Frame& frame, std::size_t children) const {
  return started_ && reaches_.size() == children && frame.size == frame_.size &&
         frame.scale == frame_.scale && frame.rotation == frame_.rotation &&
         frame.scaleFactor == frame_.scaleFactor;
}

void ChildReaches::Near(const Frame& frame, const Rect& clip, std::vector<std::size_t>& out) {
  out.clear();
  if (!sorted_) {
    byBottom_.clear();
    tallest_ = 0;
    for (std::size_t i = 0; i < reaches_.size(); ++i) {
      if (!some_[i]) continue;
      byBottom_.push_back(static_cast<std::uint32_t>(i));
      tallest_ = std::max(tallest_, reaches_[i].height);
    }
    std::sort(byBottom_.begin(), byBottom_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return reaches_[a].y < reaches_[b].y; });
    sorted_ = true;
  }
  // The reaches were worked out at another place, and a move adds rounding: a child is passed
  // over only when it stays clear of the clip by more than that, and the ones near enough are
  // laid out and tested as always.
  const Vec2 shift = Shift(frame);
  // One pixel plus a ten-thousandth of the sizes involved: magnitudes adding up to 5000 give a
  // margin of 1.5.
  const float margin =
      1.0f + 1e-4f * (std::abs(clip.x) + std::abs(clip.y) + clip.width + clip.height +
                      std::abs(shift.x) + std::abs(shift.y) + tallest_);
  // The list is ordered by bottom edge alone, so a tall reach may begin far below the clip and
  // still enter it; lowering the bound by the tallest height keeps it. For a clip from 1000 to
  // 1500, tallest 200, margin 1.5 and no shift, bottoms from 798.5 to 1501.5 are considered.
  const float low = clip.y - shift.y - tallest_ - margin;
  const float high = clip.y + clip.height - shift.y + margin;
  auto first = std::lower_bound(byBottom_.begin(), byBottom_.end(), low,
                                [&](std::uint32_t i, float y) { return reaches_[i].y < y; });
  auto last = std::upper_bound(first, byBottom_.end(), high,
                               [&](float y, std::uint32_t i) { return y < reaches_[i].y; });
  const float left = clip.x - shift.x - margin, right = clip.x + clip.width - shift.x + margin;
  for (auto it = first; it != last; ++it) {
    const Rect& r = reaches_[*it];
    // Adding tallest_ back gives the clip's real lower bound, tested against each reach's own top:
    // in the example above, a reach from 800 to 900 is dropped because 900 is below 998.5.
    if (r.y + r.height < low + tallest_ || r.x + r.width < left || r.x > right) continue;
    out.push_back(*it);
  }
  // The matches come out ordered by bottom edge; sorting the indices restores sibling order.
  std::sort(out.begin(), out.end());
}

ScreenReach ChildReaches::Total(const Frame& frame) const {
  ScreenReach total = total_;
  // An empty total has no position, so it is returned without a shift.
  if (total.any) {
    const Vec2 shift = Shift(frame);
    total.box.x += shift.x;
    total.box.y += shift.y;
  }
  return total;
}

}  // namespace engine
