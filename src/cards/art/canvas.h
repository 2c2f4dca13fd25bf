#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace deckrunner {

// Paints shapes into an RGBA texture, blending each colour over what is there. Coordinates are
// in pixels, x to the right and y downwards. Shapes are filled row by row with four sub-rows per
// pixel and exact coverage along each row, so their edges are soft and the cost follows the area
// painted. An optional clip (a rounded rectangle) limits everything painted.
class Canvas {
 public:
  explicit Canvas(engine::Texture& texture) : texture_(texture), bytes_(texture.pixels.data()) {}

  int width() const { return texture_.width; }
  int height() const { return texture_.height; }

  void Blend(int x, int y, engine::Color color, float coverage = 1.0f);
  void FillRect(float x, float y, float w, float h, engine::Color color);
  void FillRoundRect(float x, float y, float w, float h, float radius, engine::Color color);
  // A rounded rectangle border of the given thickness, inside the rectangle.
  void StrokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                       engine::Color color);
  void FillEllipse(float cx, float cy, float rx, float ry, engine::Color color);
  void FillCircle(float cx, float cy, float r, engine::Color color) {
    FillEllipse(cx, cy, r, r, color);
  }
  void StrokeEllipse(float cx, float cy, float rx, float ry, float thickness, engine::Color color);
  // A polygon, filled by the even-odd rule.
  void FillPolygon(const std::vector<engine::Vec2>& points, engine::Color color);
  void FillTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color) {
    FillPolygon({a, b, c}, color);
  }
  void Line(engine::Vec2 a, engine::Vec2 b, float thickness, engine::Color color);
  // Top-to-bottom gradient over a rectangle, replacing what is there (blending at the clip's
  // edges when a clip is set).
  void VerticalGradient(float x, float y, float w, float h, engine::Color top,
                        engine::Color bottom);
  // Blends another texture over this one, scaled to cover it, multiplied by `tint`.
  void Draw(const engine::Texture& layer, engine::Color tint = engine::Color::White());

  void ClipToRoundRect(float x, float y, float w, float h, float radius);
  void ClearClip() { clip_.reset(); }

 private:
  using Spans = std::vector<std::pair<float, float>>;
  // Fills a shape given by its spans on a horizontal line: `spans(y, out)` appends the [left,
  // right) intervals of the shape at height y.
  template <class SpansAt>
  void Fill(float top, float bottom, engine::Color color, SpansAt spans) {
    FillShaded(
        top, bottom, [color](int) { return color; }, spans);
  }
  // The same with a colour per pixel row.
  template <class ColorAt, class SpansAt>
  void FillShaded(float top, float bottom, ColorAt colorAt, SpansAt spans);

  struct RoundRect {
    float x, y, w, h, r;
    // The interval of the rectangle at height y, if it reaches that line.
    std::optional<std::pair<float, float>> SpanAt(float py) const;
  };

  engine::Texture& texture_;
  // The texture's bytes, taken once: painting writes them pixel by pixel.
  std::uint8_t* bytes_;
  std::optional<RoundRect> clip_;
  std::vector<float> coverage_;
  // Draw: the byte offset in a layer's row of each column of this picture.
  std::vector<std::size_t> columns_;
  Spans spans_;
};

engine::Color WithAlpha(engine::Color c, float a);
engine::Color Mix(engine::Color a, engine::Color b, float t);
engine::Color Lighter(engine::Color c, float amount);
engine::Color Darker(engine::Color c, float amount);

}  // namespace deckrunner
