/*
 * Turns UTF-8 text into glyph rectangles: the text is decoded to code points, broken into lines by
 * measured width, and each line is then walked with a pen that places its glyphs on a baseline.
 * Measuring and placing step through the characters by the same rules, shaped runs as a whole and
 * other characters one by one with kerning. A change to one walk must be made in the other, or
 * centred and right-aligned lines shift.
 */
#include "platform/sdl/text_layout.h"

#include <cmath>

namespace engine {

// Never fails: a byte that does not start a complete, well-formed sequence becomes one U+FFFD and
// decoding goes on at the very next byte.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // Also catches a sequence cut off by the end of the text, before its bytes are read: a final
    // E2 82 gives two U+FFFD, one for each byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 5, 4 or 3 for one, two or three following
    // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

namespace {

struct Line {
  std::u32string text;
  int width = 0;
};

// The end of the run of characters that are shaped together from `from` (which needs shaping),
// at most `to`.
std::size_t RunEnd(const std::u32string& s, std::size_t from, std::size_t to) {
  std::size_t end = from;
  while (end < to && NeedsShaping(s[end])) ++end;
  return end;
}

// Whether a line may break before `i`: never inside a shaped run, whose letters join.
bool MayBreakBefore(const std::u32string& s, std::size_t i) {
  return i == 0 || i >= s.size() || !NeedsShaping(s[i - 1]) || !NeedsShaping(s[i]);
}

// Width of the characters from `from` up to but not including `to`. Kerning is added only between
// two unshaped characters that both lie in the range, so a piece measures as if it stood alone.
int Advance(FontAtlas& atlas, FontFace face, int size, const std::u32string& s, std::size_t from,
            std::size_t to) {
  int w = 0;
  for (std::size_t i = from; i < to;) {
    if (NeedsShaping(s[i])) {
      const std::size_t end = RunEnd(s, i, to);
      w += atlas.Run(face, size, s.substr(i, end - i)).advance;
      i = end;
      continue;
    }
    w += atlas.Glyph(face, size, s[i]).advance;
    if (i + 1 < to && !NeedsShaping(s[i + 1])) w += atlas.Kerning(face, size, s[i], s[i + 1]);
    ++i;
  }
  return w;
}

std::vector<Line> BreakLines(FontAtlas& atlas, const std::u32string& text, FontFace face, int size,
                             int maxWidth, bool wrap) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // The comparison includes the end of the text, so an empty text gives one empty line and a
  // closing line break gives an empty last line.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string para = text.substr(start, end - start);
    // Greedy word wrap: break at the last space that keeps the line inside the box, or inside a
    // word that is wider than the box by itself.
    std::size_t lineStart = 0;
    while (true) {
      int width = Advance(atlas, face, size, para, lineStart, para.size());
      // A single remaining character is taken even when it is wider than the box, as it cannot be
      // split further.
      if (!wrap || width <= maxWidth || para.size() - lineStart <= 1) {
        lines.push_back({para.substr(lineStart), width});
        break;
      }
      // Starting one past the line's first character makes each line take at least one, so the
      // loop moves on even in a box of no width.
      std::size_t cut = lineStart + 1;
      std::size_t lastSpace = std::u32string::npos;
      for (std::size_t i = lineStart + 1; i <= para.size(); ++i) {
        if (!MayBreakBefore(para, i)) continue;
        if (Advance(atlas, face, size, para, lineStart, i) > maxWidth) break;
        cut = i;
        // A space counts when the text before it fits. With room for five equal characters, "aa bb
        // cc" breaks at index 5 and the next line starts at index 6.
        if (i < para.size() && para[i] == U' ') lastSpace = i;
      }
      std::size_t breakAt = lastSpace != std::u32string::npos ? lastSpace : cut;
      std::u32string piece = para.substr(lineStart, breakAt - lineStart);
      // Measured anew because the cut ends the kerning and runs at the piece's edge.
      lines.push_back({piece, Advance(atlas, face, size, piece, 0, piece.size())});
      lineStart = breakAt;
      while (lineStart < para.size() && para[lineStart] == U' ') ++lineStart;
      // The spaces at a break belong to neither line, and when nothing but spaces is left no blank
      // line follows.
      if (lineStart >= para.size()) break;
    }
    start = end + 1;
  }
  return lines;
}

int LineHeight(const FontMetrics& m, float spacing) {
  return static_cast<int>(std::lround(static_cast<float>(m.lineSkip) * spacing));
}

}  // namespace

// A maximum width of 0 is harmless here, since it is not looked at with wrapping off.
Vec2 MeasureText(FontAtlas& atlas, std::string_view text, FontFace face, int pixelSize) {
  auto lines = BreakLines(atlas, DecodeUtf8(text), face, pixelSize, 0, false);
  int width = 0;
  for (const auto& l : lines) width = std::max(width, l.width);
  FontMetrics m = atlas.Metrics(face, pixelSize);
  return {static_cast<float>(width),
          static_cast<float>(m.lineSkip * static_cast<int>(lines.size()))};
}

std::vector<PlacedGlyph> LayoutText(FontAtlas& atlas, std::string_view text, const TextStyle& style,
                                    const Rect& box) {
  std::vector<PlacedGlyph> out;
  if (!atlas.available() || text.empty()) return out;
  std::u32string codepoints = DecodeUtf8(text);
  int maxWidth = static_cast<int>(std::floor(box.width));
  int size = std::clamp(style.pixelSize, FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize);
  std::vector<Line> lines;
  FontMetrics metrics;
  while (true) {
    lines = BreakLines(atlas, codepoints, style.face, size, maxWidth, style.wrap);
    metrics = atlas.Metrics(style.face, size);
    // Without a minimum the first size stands; at the minimum the text is kept even if it still
    // does not fit.
    if (style.minPixelSize <= 0 || size <= style.minPixelSize) break;
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    int height = LineHeight(metrics, style.lineSpacing) * static_cast<int>(lines.size());
    if (widest <= maxWidth && height <= static_cast<int>(box.height)) break;
    // Steps down by a twelfth, at least one pixel, and breaks the lines again: 32, 30, 28, and
    // from 11 to 10. The outer max stops the last step at the minimum.
    size = std::max(style.minPixelSize, size - std::max(1, size / 12));
  }
  int lineHeight = LineHeight(metrics, style.lineSpacing);
  // The last line counts from ascent to descent instead of a full line height. Three lines of
  // height 40 with ascent 30 and descent -8 make 80 + 30 + 8 = 118.
  int blockHeight =
      lineHeight * static_cast<int>(lines.size() - 1) + metrics.ascent - metrics.descent;
  float top = box.y;
  if (style.alignY == TextAlignY::Middle)
    top = box.y + (box.height - static_cast<float>(blockHeight)) * 0.5f;
  if (style.alignY == TextAlignY::Bottom)
    top = box.y + box.height - static_cast<float>(blockHeight);
  // Rounded once, then moved by whole line heights, so the lines stay evenly spaced.
  int baseline = static_cast<int>(std::lround(top)) + metrics.ascent;
  for (const auto& line : lines) {
    float left = box.x;
    if (style.alignX == TextAlignX::Center)
      left = box.x + (box.width - static_cast<float>(line.width)) * 0.5f;
    if (style.alignX == TextAlignX::Right)
      left = box.x + box.width - static_cast<float>(line.width);
    int pen = static_cast<int>(std::lround(left));
    auto place = [&out, &pen, baseline](const AtlasGlyph& g) {
      // A glyph on no page draws nothing, yet the pen still moves by its advance.
      if (g.page < 0) return;
      out.push_back(
          {g.page,
           Rect{static_cast<float>(pen + g.offsetX), static_cast<float>(baseline + g.offsetY),
                static_cast<float>(g.width), static_cast<float>(g.height)},
           Rect{static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.width),
                static_cast<float>(g.height)}});
    };
    const std::u32string& s = line.text;
    for (std::size_t i = 0; i < s.size();) {
      if (NeedsShaping(s[i])) {
        const std::size_t end = RunEnd(s, i, s.size());
        const AtlasRun& run = atlas.Run(style.face, size, s.substr(i, end - i));
        for (const AtlasGlyph& g : run.glyphs) place(g);
        // The pen waits at the run's start until all its glyphs are placed, because their offsets
        // count from there.
        pen += run.advance;
        i = end;
        continue;
      }
      const AtlasGlyph& g = atlas.Glyph(style.face, size, s[i]);
      place(g);
      pen += g.advance;
      if (i + 1 < s.size() && !NeedsShaping(s[i + 1]))
        pen += atlas.Kerning(style.face, size, s[i], s[i + 1]);
      ++i;
    }
    baseline += lineHeight;
  }
  return out;
}

}  // namespace engine
