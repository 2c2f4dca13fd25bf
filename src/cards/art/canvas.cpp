/*
 * Paints smooth-edged shapes, gradients and picture layers into RGBA bytes with straight alpha. A
 * shape describes itself as horizontal spans at a given height; FillShaded adds such spans up over
 * several sub-rows into a coverage per pixel and blends the row's colour by it. An optional
 * rounded clip narrows the spans there, while Draw does not consult it.
 */
#include "cards/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace deckrunner {
namespace {

// Pixel row y is sampled at y + 0.125, 0.375, 0.625 and 0.875, and each sample adds at most a
// quarter of the coverage.
constexpr int kSubRows = 4;

// The clamp comes first because converting a float outside the byte's range is undefined. Adding
// 0.5 rounds to nearest, so 0.5 gives 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The interval [x0, x1] of an ellipse at height y, if it reaches that line.
std::optional<std::pair<float, float>> EllipseSpan(float cx, float cy, float rx, float ry,
                                                   float y) {
  float t = (y - cy) / ry;
  // At the very top or bottom the ellipse has no width, so that counts as a miss. At 6 from the
  // centre with ry 10, t is 0.6 and half is 0.8 of rx.
  if (t * t >= 1.0f) return std::nullopt;
  float half = rx * std::sqrt(1.0f - t * t);
  return std::make_pair(cx - half, cx + half);
}

}  // namespace

engine::Color WithAlpha(engine::Color c, float a) {
  return {c.r, c.g, c.b, a};
}
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return engine::Lerp(a, b, t);
}
// Moves each channel towards white by the given share and keeps alpha: 0.4 with amount 0.5 becomes
// 0.7, where Darker gives 0.2.
engine::Color Lighter(engine::Color c, float amount) {
  return {engine::Lerp(c.r, 1, amount), engine::Lerp(c.g, 1, amount), engine::Lerp(c.b, 1, amount),
          c.a};
}
engine::Color Darker(engine::Color c, float amount) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

std::optional<std::pair<float, float>> Canvas::RoundRect::SpanAt(float py) const {
  // The far edge is excluded, so two rectangles that share an edge do not both cover that line.
  if (py < y || py >= y + h) return std::nullopt;
  // Limited to half the shorter side, so that opposite corners cannot overlap.
  float radius = std::min({r, w * 0.5f, h * 0.5f});
  float inset = 0;
  float dy = 0;
  if (py < y + radius) dy = y + radius - py;
  if (py > y + h - radius) dy = py - (y + h - radius);
  // dy is the distance into a corner band from the centre of the corner's circle. With radius 10
  // and dy 6 the circle reaches 8 sideways, so each end moves in by 2. The max keeps rounding from
  // putting a negative number under the root.
  if (dy > 0) inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
  return std::make_pair(x + inset, x + w - inset);
}

namespace {

// Blends colour bytes `src` with alpha `a` (1 to 255) over the pixel at `p`.
inline void BlendBytes(std::uint8_t* p, const int src[3], int a) {
  const int da = p[3];
  if (da == 0 || a == 255) {  // nothing below, or fully covered: the colour itself
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(src[i]);
    p[3] = static_cast<std::uint8_t>(a);
    return;
  }
  if (da == 255) {  // over an opaque pixel the result stays opaque
    // Adding 127 rounds the division to nearest: 200 at alpha 128 over 100 is (25600 + 12700 +
    // 127) / 255 = 150.
    for (int i = 0; i < 3; ++i)
      p[i] = static_cast<std::uint8_t>((src[i] * a + p[i] * (255 - a) + 127) / 255);
    return;
  }
  // Over a see-through pixel: straight-alpha "over".
  const int keep = da * (255 - a);  // destination weight, times 255
  // Dividing the colours by this total keeps them straight and not premultiplied. It cannot be
  // zero, as a is at least 1. With da and a both 128, keep is 16256 and out is 48896, which stores
  // an alpha of 192.
  const int out = a * 255 + keep;   // result alpha, times 255
  for (int i = 0; i < 3; ++i)
    p[i] = static_cast<std::uint8_t>((src[i] * a * 255 + p[i] * keep + out / 2) / out);
  p[3] = static_cast<std::uint8_t>((out + 127) / 255);
}

int AlphaByte(float alpha, float coverage) {
  return static_cast<int>(std::clamp(alpha * coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Pixels outside the canvas are ignored. The texture is not marked as changed here, so the caller
// does that after its last pixel, as Draw does.
void Canvas::Blend(int x, int y, engine::Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  const int a = AlphaByte(c.a, coverage);
  // BlendBytes needs an alpha of at least 1; coverage too faint for that leaves the pixel as it
  // was.
  if (a <= 0) return;
  const int src[3] = {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
  BlendBytes(&bytes_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                      static_cast<std::size_t>(x)) *
                     4],
             src, a);
}

// Fills any shape given as spans. spansAt may append none, one or several spans for a height, and
// colorAt is asked once for each row that was hit. A pixel's coverage is collected before
// blending, so a translucent shape is blended once per pixel.
template <class ColorAt, class SpansAt>
void Canvas::FillShaded(float top, float bottom, ColorAt colorAt, SpansAt spansAt) {
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(height() - 1, static_cast<int>(std::ceil(bottom)));
  const int w = width();
  // Every entry is back at zero after each row, so the buffer is only set up once.
  if (coverage_.size() != static_cast<std::size_t>(w))
    coverage_.assign(static_cast<std::size_t>(w), 0.0f);
  for (int y = y0; y <= y1; ++y) {
    // Bounds of the pixels touched in this row; they start crossed, so lo > hi means that nothing
    // was hit.
    int lo = w, hi = -1;
    for (int s = 0; s < kSubRows; ++s) {
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
      spans_.clear();
      spansAt(sy, spans_);
      std::optional<std::pair<float, float>> clip;
      if (clip_) {
        clip = clip_->SpanAt(sy);
        if (!clip) continue;
      }
      for (auto [left, right] : spans_) {
        if (clip) left = std::max(left, clip->first), right = std::min(right, clip->second);
        left = std::max(left, 0.0f);
        right = std::min(right, static_cast<float>(w));
        if (right <= left) continue;
        // A span from 2.25 to 5.5 has first 2, last 5, innerFirst 3 and innerLast 4: pixel 2 gets
        // 0.75 of the sub-row, pixels 3 and 4 all of it, and pixel 5 gets 0.5.
        const int first = static_cast<int>(left),
                  last = std::min(w - 1, static_cast<int>(std::ceil(right)) - 1);
        lo = std::min(lo, first), hi = std::max(hi, last);
        // Pixels wholly inside the span get a full sub-row; only the two ends are partial.
        const int innerFirst = std::min(last + 1, static_cast<int>(std::ceil(left)));
        const int innerLast = std::max(innerFirst - 1, static_cast<int>(std::floor(right)) - 1);
        auto partial = [&](int x) {
          const float a = std::max(left, static_cast<float>(x)),
                      b = std::min(right, static_cast<float>(x + 1));
          if (b > a) coverage_[static_cast<std::size_t>(x)] += (b - a) / kSubRows;
        };
        for (int x = first; x < innerFirst; ++x) partial(x);
        for (int x = innerFirst; x <= innerLast; ++x)
          coverage_[static_cast<std::size_t>(x)] += 1.0f / kSubRows;
        for (int x = std::max(innerLast + 1, innerFirst); x <= last; ++x) partial(x);
      }
    }
    if (lo > hi) continue;
    const engine::Color color = colorAt(y);
    const int src[3] = {ToByte(color.r), ToByte(color.g), ToByte(color.b)};
    std::uint8_t* row = &bytes_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
    for (int x = lo; x <= hi; ++x) {
      float& c = coverage_[static_cast<std::size_t>(x)];
      if (c > 0) {
        const int a = AlphaByte(color.a, std::min(c, 1.0f));
        if (a > 0) BlendBytes(row + static_cast<std::size_t>(x) * 4, src, a);
      }
      // lo to hi takes in every entry this row wrote, so the buffer is all zero again for the next
      // row or call.
      c = 0;
    }
  }
  texture_.MarkChanged();
}

void Canvas::FillRect(float x, float y, float w, float h, engine::Color color) {
  Fill(y, y + h, color, [&](float py, Spans& out) {
    if (py >= y && py < y + h) out.emplace_back(x, x + w);
  });
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, engine::Color color) {
  RoundRect rect{x, y, w, h, radius};
  Fill(y, y + h, color, [&](float py, Spans& out) {
    if (auto span = rect.SpanAt(py)) out.push_back(*span);
  });
}

void Canvas::StrokeRoundRect(float x, float y, float w, float h, float radius, float t,
                             engine::Color color) {
  RoundRect outer{x, y, w, h, radius};
  // The border lies inside the given rectangle, between it and this one, which is inset by t with
  // its corners tightened to match.
  RoundRect inner{x + t, y + t, w - 2 * t, h - 2 * t, std::max(0.0f, radius - t)};
  Fill(y, y + h, color, [&](float py, Spans& out) {
    auto o = outer.SpanAt(py);
    if (!o) return;
    auto i = inner.SpanAt(py);
    // Lines above and below the hole take the full width, as does the whole shape when the border
    // leaves no width for a hole.
    if (!i || inner.w <= 0) {
      out.push_back(*o);
      return;
    }
    out.emplace_back(o->first, i->first);
    out.emplace_back(i->second, o->second);
  });
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, engine::Color color) {
  if (rx <= 0 || ry <= 0) return;
  Fill(cy - ry, cy + ry, color, [&](float py, Spans& out) {
    if (auto span = EllipseSpan(cx, cy, rx, ry, py)) out.push_back(*span);
  });
}

void Canvas::StrokeEllipse(float cx, float cy, float rx, float ry, float t, engine::Color color) {
  if (rx <= 0 || ry <= 0) return;
  Fill(cy - ry, cy + ry, color, [&](float py, Spans& out) {
    auto o = EllipseSpan(cx, cy, rx, ry, py);
    if (!o) return;
    // EllipseSpan divides by the vertical radius, so the hole is only asked for while both reduced
    // radii are above zero; otherwise the ring is solid.
    auto i = rx > t && ry > t ? EllipseSpan(cx, cy, rx - t, ry - t, py) : std::nullopt;
    if (!i) {
      out.push_back(*o);
      return;
    }
    out.emplace_back(o->first, i->first);
    out.emplace_back(i->second, o->second);
  });
}

void Canvas::FillPolygon(const std::vector<engine::Vec2>& points, engine::Color color) {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = top;
  for (const auto& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  std::vector<float> crossings;
  Fill(top, bottom, color, [&](float py, Spans& out) {
    crossings.clear();
    // j trails i and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto& a = points[i];
      const auto& b = points[j];
      // Only one end of an edge may lie past the line. This skips level edges, which would divide
      // by zero, and counts a corner once where the outline passes through it.
      if ((a.y > py) != (b.y > py))
        crossings.push_back((b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit: 2, 5, 7 and 9 fill 2 to 5 and 7 to 9.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
      out.emplace_back(crossings[k], crossings[k + 1]);
  });
}

void Canvas::Line(engine::Vec2 a, engine::Vec2 b, float thickness, engine::Color color) {
  engine::Vec2 d = b - a;
  float length = d.Length();
  // Without a length there is no direction to draw in, so the line becomes a dot of the same
  // thickness.
  if (length <= 0) {
    FillCircle(a.x, a.y, thickness * 0.5f, color);
    return;
  }
  // A normal half the thickness long: for d = (3, 4) and thickness 2 it is (-0.8, 0.6).
  engine::Vec2 n = engine::Vec2{-d.y, d.x} * (thickness * 0.5f / length);
  FillPolygon({a + n, b + n, b - n, a - n}, color);
}

// With a clip the gradient is blended through FillShaded. Without one it overwrites the pixels,
// alpha included, and its edges are cut to whole pixels.
void Canvas::VerticalGradient(float x, float y, float w, float h, engine::Color top,
                              engine::Color bottom) {
  auto colorAt = [&](int py) {
    // Dividing by h - 1 lets the last row reach the bottom colour: five rows from y 0 give 0,
    // 0.25, 0.5, 0.75 and 1.
    float t = h > 1 ? (static_cast<float>(py) - y) / (h - 1) : 0.0f;
    return engine::Lerp(top, bottom, std::clamp(t, 0.0f, 1.0f));
  };
  if (clip_) {
    FillShaded(y, y + h, colorAt, [&](float py, Spans& out) {
      if (py >= y && py < y + h) out.emplace_back(x, x + w);
    });
    return;
  }
  int iy0 = std::max(0, static_cast<int>(y)), iy1 = std::min(height(), static_cast<int>(y + h));
  int ix0 = std::max(0, static_cast<int>(x)), ix1 = std::min(width(), static_cast<int>(x + w));
  for (int py = iy0; py < iy1; ++py) {
    const engine::Color c = colorAt(py);
    const std::uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (int px = ix0; px < ix1; ++px)
      std::copy_n(bytes, 4,
                  &bytes_[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width()) +
                           static_cast<std::size_t>(px)) *
                          4]);
  }
  texture_.MarkChanged();
}

void Canvas::Draw(const engine::Texture& layer, engine::Color tint) {
  if (layer.width <= 0 || layer.height <= 0) return;
  const bool plain = tint == engine::Color::White();
  const std::uint8_t* pixels = layer.pixels.data();
  // Source offsets are the same for every row, so they are worked out once. For a layer 100 wide
  // on a canvas of 200, x 51 reads column 25, at byte 100.
  columns_.resize(static_cast<std::size_t>(width()));
  for (int x = 0; x < width(); ++x)
    columns_[static_cast<std::size_t>(x)] = static_cast<std::size_t>(x * layer.width / width()) * 4;
  for (int y = 0; y < height(); ++y) {
    const int ly = y * layer.height / height();
    const std::uint8_t* row =
        pixels + static_cast<std::size_t>(ly) * static_cast<std::size_t>(layer.width) * 4;
    std::uint8_t* out =
        &bytes_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) * 4];
    for (int x = 0; x < width(); ++x) {
      const std::uint8_t* p = row + columns_[static_cast<std::size_t>(x)];
      if (p[3] == 0) continue;
      if (plain && (p[3] == 255 || out[x * 4 + 3] == 0)) {  // covers, or nothing below: copy
        std::copy_n(p, 4, out + x * 4);
        continue;
      }
      if (plain) {  // the layer's own bytes are the colour and the alpha
        const int src[3] = {p[0], p[1], p[2]};
        BlendBytes(out + x * 4, src, p[3]);
        continue;
      }
      // A tint scales alpha too, so the shortcuts above, which use the layer's bytes unchanged, do
      // not apply.
      Blend(x, y,
            {p[0] / 255.0f * tint.r, p[1] / 255.0f * tint.g, p[2] / 255.0f * tint.b,
             p[3] / 255.0f * tint.a});
    }
  }
  texture_.MarkChanged();
}

// Replaces an earlier clip instead of intersecting with it, and leaves what is already painted
// alone.
void Canvas::ClipToRoundRect(float x, float y, float w, float h, float radius) {
  clip_ = RoundRect{x, y, w, h, radius};
}

}  // namespace deckrunner
