#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// Root of an interface drawn over the 3D scene (screen-space overlay). The canvas covers the
// screen; its size in canvas units is the screen size divided by scaleFactor(). Canvases draw in
// ascending sortingOrder (later ones on top); a canvas under another canvas draws inside its
// parent's order unless overrideSorting is set.
class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  int sortingOrder = 0;
  bool overrideSorting = false;

  // Canvas scaler.
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width, 1 the height, between blends them (on a log scale).
  float matchWidthOrHeight = 0.5f;
  // Used with ConstantPixelSize.
  float constantScaleFactor = 1.0f;

  // Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  // Canvas size in canvas units.
  Vec2 size() const;
  // Whether this canvas starts its own drawing group (a root canvas, or overrideSorting).
  bool isRootCanvas() const;
  // The sorting order that applies: its own for a group start, else its parent canvas's.
  int effectiveSortingOrder() const;

  // Makes sure the world's interface module runs, so taps reach this canvas's widgets.
  void Awake() override;
};

}  // namespace engine
