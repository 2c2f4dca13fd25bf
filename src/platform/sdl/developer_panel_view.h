#pragma once

#include <map>
#include <string>

#include "platform/core/math.h"

namespace engine {

class World;

// The developer panel's window, drawn with Dear ImGui inside a frame the caller opened: one
// collapsible section per section of DeveloperPanel's controls, each control with its fields,
// and the outcome of the last press at the bottom.
class DeveloperPanelView {
 public:
  void Draw(World& world, Vec2 displaySize);

  // Where each control (by its label) and field ("FIELD##CONTROL") was drawn in the last frame
  // (display pixels, origin top left, y down).
  const std::map<std::string, Rect>& controlRects() const { return rects_; }
  const std::string& lastOutcome() const { return outcome_; }

 private:
  std::string outcome_;
  std::map<std::string, Rect> rects_;
};

}  // namespace engine
