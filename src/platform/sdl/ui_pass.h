#pragma once

#include <vector>

#include "platform/sdl/font_atlas.h"
#include "platform/sdl/gpu_cache.h"
#include "platform/sdl/quad_batch.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_cache.h"
#include "platform/ui/ui_system.h"

namespace engine {

// Draws the interface's draw list over the scene: images (simple, sliced, filled horizontally,
// vertically or radially, aspect-kept), flat panels and texts with outlines, rotated and clipped
// as the items say. Texts are rasterised at their on-screen pixel size.
class UiPass {
 public:
  UiPass(GpuCache& cache, FontAtlas& atlas, QuadBatch& batch, TextCache& texts)
      : cache_(cache), atlas_(atlas), batch_(batch), texts_(texts) {}

  void Draw(const std::vector<UiDrawItem>& items, PixelSize screen);

 private:
  void DrawImage(const UiDrawItem& item);
  // A sliced picture as nine pieces: corners and edges keep their size, the middle stretches.
  void DrawSliced(const UiDrawItem& item, Rect rect, GLuint texture);
  void DrawText(const UiDrawItem& item);
  void SetClip(const UiDrawItem& item, PixelSize screen);

  GpuCache& cache_;
  FontAtlas& atlas_;
  QuadBatch& batch_;
  TextCache& texts_;
  bool clipping_ = false;
  Rect clip_;
};

// Style of an interface text for the layout.
TextStyle TextStyleOf(const UiDrawItem& item);

}  // namespace engine
