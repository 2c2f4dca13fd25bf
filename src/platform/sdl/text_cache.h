#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/text_layout.h"

namespace engine {

// Remembers text layouts between frames: most labels do not change, and laying out is the
// costly part of drawing text. Layouts are in the box's own pixels (origin top left, y down).
class TextCache {
 public:
  explicit TextCache(FontAtlas& atlas) : atlas_(atlas) {}
  const std::vector<PlacedGlyph>& Layout(const std::string& text, const TextStyle& style,
                                         Vec2 boxSize);
  // Drops layouts unused for a while and all of them once the atlas started afresh.
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::vector<PlacedGlyph> glyphs;
    long lastUsed = 0;
  };
  FontAtlas& atlas_;
  std::unordered_map<std::string, Entry> entries_;
  long frame_ = 0;
  int generation_ = 0;
};

}  // namespace engine
