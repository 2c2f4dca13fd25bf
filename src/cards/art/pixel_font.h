#pragma once

#include <string_view>

#include "cards/art/canvas.h"

namespace deckrunner {

// A small blocky font for the words and numbers painted into card art (names, levels, powers,
// rarities). Letters are drawn in capitals; every glyph is 5 by 7 cells plus one cell of spacing,
// and each cell is `scale` pixels wide.
class PixelFont {
 public:
  enum class Align { Left, Center, Right };

  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;

  static float TextWidth(std::string_view text, float scale);
  // Draws `text` with its top at y; x is the left edge, the centre or the right edge by `align`.
  static void Draw(Canvas& canvas, std::string_view text, float x, float y, float scale,
                   engine::Color color, Align align = Align::Left);
  // The same with a one-cell dark outline, readable on any background.
  static void DrawOutlined(Canvas& canvas, std::string_view text, float x, float y, float scale,
                           engine::Color color, engine::Color outline, Align align = Align::Left);
  // The largest scale (at most `maxScale`) at which `text` fits in `width` pixels.
  static float FitScale(std::string_view text, float width, float maxScale);
};

}  // namespace deckrunner
