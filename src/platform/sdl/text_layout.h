#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/font_atlas.h"

namespace engine {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextStyle {
  FontFace face = FontFace::Regular;
  int pixelSize = 32;
  TextAlignX alignX = TextAlignX::Center;
  TextAlignY alignY = TextAlignY::Middle;
  bool wrap = true;
  float lineSpacing = 1.0f;
  // When above zero, the size shrinks (down to this) until the text fits its box.
  int minPixelSize = 0;
};

// One glyph placed in pixels, y down from the top-left of the box's space.
struct PlacedGlyph {
  int page = 0;
  Rect screen;
  Rect atlas;  // in atlas pixels
};

std::u32string DecodeUtf8(std::string_view text);

// Lays a text out in a box (pixels, y down): explicit line breaks, word wrap at the box width,
// alignment and an optional shrink-to-fit. Glyphs land on whole pixels so they stay sharp.
std::vector<PlacedGlyph> LayoutText(FontAtlas& atlas, std::string_view text, const TextStyle& style,
                                    const Rect& box);

// Width and height in pixels that a text takes on one line per explicit break, no wrapping.
Vec2 MeasureText(FontAtlas& atlas, std::string_view text, FontFace face, int pixelSize);

}  // namespace engine
