#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "picture.h"
#include "platform/core/math.h"

namespace window_test {

// Where a showcase object landed in a screenshot, in image pixels (origin top left).
struct Spot {
  int x = 0, y = 0;
};
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Spot Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  Spot At(float fx, float fy) const {
    return {x0 + static_cast<int>((x1 - x0) * fx), y0 + static_cast<int>((y1 - y0) * fy)};
  }
};

// One run of the showcase in a window of the given size: the picture after `frames` frames and
// the places of its objects (3D objects by their projected positions, interface elements by their
// screen rectangles), taken from the world before it is torn down.
struct ShowcaseShot {
  Picture picture;
  int exitCode = -1;
  std::map<std::string, Spot> objects;
  std::map<std::string, Box> elements;
  // Projected centres of the card's slots.
  std::map<int, Spot> cardSlots;
};

ShowcaseShot TakeShowcaseShot(int width, int height, long frames,
                              const std::filesystem::path& file);

}  // namespace window_test
