/*
 * Hands out text layouts under a key built from the text, its style and the box size, so laying
 * out happens only when a key is new. Each request stamps its entry with the current frame, and
 * the end of a frame moves the count on and drops entries left unused.
 */
#include "platform/sdl/text_cache.h"

#include <cmath>

namespace engine {

const std::vector<PlacedGlyph>& TextCache::Layout(const std::string& text, const TextStyle& style,
                                                  Vec2 boxSize) {
  // Placed glyphs hold atlas pages and positions, so none survive a new atlas generation.
  if (atlas_.generation() != generation_) {
    entries_.clear();
    generation_ = atlas_.generation();
  }
  const int w = static_cast<int>(std::floor(boxSize.x));
  const int h = static_cast<int>(std::floor(boxSize.y));
  std::string key =
      std::to_string(static_cast<int>(style.face)) + ',' + std::to_string(style.pixelSize) + ',' +
      std::to_string(static_cast<int>(style.alignX)) + ',' +
      std::to_string(static_cast<int>(style.alignY)) + ',' + (style.wrap ? '1' : '0') + ',' +
      std::to_string(style.minPixelSize) + ',' + std::to_string(style.lineSpacing) + ',' +
      std::to_string(w) + 'x' + std::to_string(h) + '|' + text;
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Rect box{0, 0, static_cast<float>(w), static_cast<float>(h)};
    it =
        entries_.emplace(std::move(key), Entry{LayoutText(atlas_, text, style, box), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.glyphs;
}

void TextCache::EndFrame() {
  ++frame_;
  constexpr long kKeepFrames = 120;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 stays through frame 130 and goes at 131.
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = entries_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
