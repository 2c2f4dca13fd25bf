/*
 * Draws the interface items in list order as blended quads, in screen pixels with y up from the
 * bottom. For each item that can be seen, Draw sets the clip and then passes it on as an image or
 * a text, and both end as quads in one shared batch. Quads wait in that batch, so it has to be
 * flushed before the scissor state changes. Rotation is worked out here, corner by corner around
 * the centre of the item's rectangle, and text layouts come from the cache with y down and are
 * flipped on the way.
 */
#include "platform/sdl/ui_pass.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// Rotates a point around a centre by degrees counter-clockwise.
Vec2 Turn(Vec2 p, Vec2 centre, float degrees) {
  if (degrees == 0) return p;
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  Vec2 d = p - centre;
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

struct Corner {
  Vec2 position;
  Vec2 uv;
};

// Emits a convex polygon as a fan of triangles (each a quad with a repeated corner).
void Fan(QuadBatch& batch, GLuint texture, const std::vector<Corner>& polygon, Color color,
         Vec2 centre, float rotation) {
  // A polygon of n corners gives n - 2 quads, and fewer than three corners give none. Repeating
  // the last corner flattens the quad's second triangle to nothing.
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    const Corner* c[4] = {&polygon[0], &polygon[i], &polygon[i + 1], &polygon[i + 1]};
    Vec3 positions[4];
    Vec2 uvs[4];
    for (int k = 0; k < 4; ++k) {
      Vec2 p = Turn(c[k]->position, centre, rotation);
      positions[k] = {p.x, p.y, 0};
      uvs[k] = c[k]->uv;
    }
    batch.Quad(texture, false, positions, uvs, color);
  }
}

// Point where a ray from the centre of the [-1, 1] square at `degrees` leaves the square.
Vec2 SquareEdge(float degrees) {
  float r = degrees * kDeg2Rad;
  Vec2 d{std::cos(r), std::sin(r)};
  // Dividing by the larger side stretches the unit vector to the edge: at 45 degrees (0.71, 0.71)
  // becomes (1, 1). The larger side is never below about 0.7, so the division holds.
  float m = std::max(std::abs(d.x), std::abs(d.y));
  return d / m;
}

// Whether an item cannot reach the screen: its rectangle (turned, and for a text as far as its
// characters could run past it) lies wholly off the screen.
bool OffScreen(const UiDrawItem& item, PixelSize screen) {
  Rect r = item.rect;
  if (item.kind == UiDrawItem::Kind::Text) {
    // A generous margin on every side, as a text may run out of its rectangle. Size 20, spacing 1
    // and four bytes of text give 20 * 1 * 2 * 5 = 200 pixels. The length is in bytes, which only
    // widens the margin for characters of several bytes.
    const float run = std::abs(item.fontSize) * std::max(1.0f, item.lineSpacing) * 2 *
                          static_cast<float>(item.text.size() + 1) +
                      std::abs(item.outlineWidth) * 2;
    r = {r.x - run, r.y - run, r.width + 2 * run, r.height + 2 * run};
  }
  // The square around the circle through the corners holds the rectangle at any angle, so the
  // angle itself is not needed. It comes after the text margin so that the margin is turned too.
  if (item.rotation != 0) {
    const Vec2 c = r.Center();
    const float half = 0.5f * std::sqrt(r.width * r.width + r.height * r.height);
    r = {c.x - half, c.y - half, 2 * half, 2 * half};
  }
  return r.x + r.width < 0 || r.y + r.height < 0 || r.x > static_cast<float>(screen.width) ||
         r.y > static_cast<float>(screen.height);
}

}  // namespace

TextStyle TextStyleOf(const UiDrawItem& item) {
  TextStyle style;
  style.face = item.bold ? FontFace::Bold : FontFace::Regular;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize)));
  style.wrap = item.wrap;
  style.lineSpacing = item.lineSpacing > 0 ? item.lineSpacing : 1.0f;
  // Auto size may shrink to a third, 32 down to 10, but never to 0, which the layout would read as
  // no shrinking.
  style.minPixelSize = item.autoSize ? std::max(1, style.pixelSize / 3) : 0;
  // The alignment counts row by row from the top left, three to a row: 5 is 5 % 3 = 2, right, and
  // 5 / 3 = 1, middle.
  const int a = static_cast<int>(item.alignment);
  style.alignX =
      a % 3 == 0 ? TextAlignX::Left : (a % 3 == 1 ? TextAlignX::Center : TextAlignX::Right);
  style.alignY =
      a / 3 == 0 ? TextAlignY::Top : (a / 3 == 1 ? TextAlignY::Middle : TextAlignY::Bottom);
  return style;
}

void UiPass::Draw(const std::vector<UiDrawItem>& items, PixelSize screen) {
  if (items.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.Begin(Mat4::Orthographic(0, static_cast<float>(screen.width), 0,
                                  static_cast<float>(screen.height), -1, 1));
  // SetClip compares with the remembered clip and skips the GL calls when it is equal, so the
  // memory and the real scissor state must agree at the start.
  clipping_ = false;
  glDisable(GL_SCISSOR_TEST);
  for (const auto& item : items) {
    if (item.color.a <= 0.001f || OffScreen(item, screen)) continue;
    SetClip(item, screen);
    if (item.kind == UiDrawItem::Kind::Image)
      DrawImage(item);
    else
      DrawText(item);
  }
  // The last quads must go out while their clip is still set; only then may the scissor be turned
  // off.
  batch_.Flush();
  glDisable(GL_SCISSOR_TEST);
}

// Changes the scissor only when the clip differs from the last item's, so neighbours with the same
// clip stay in one batch.
void UiPass::SetClip(const UiDrawItem& item, PixelSize screen) {
  const bool same =
      item.clipped == clipping_ &&
      (!item.clipped || (item.clip.x == clip_.x && item.clip.y == clip_.y &&
                         item.clip.width == clip_.width && item.clip.height == clip_.height));
  if (same) return;
  // The quads gathered so far belong to the old clip and have to be drawn under it.
  batch_.Flush();
  clipping_ = item.clipped;
  clip_ = item.clip;
  if (!clipping_) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Rounded outwards so that partly covered pixels stay: x 10.4 and width 20.2 give 10 to 31. The
  // clamp keeps the box on the screen, and a clip wholly outside ends with size 0, which lets
  // nothing through. No flip is needed, as glScissor also counts from the bottom left.
  int x0 = std::clamp(static_cast<int>(std::floor(clip_.x)), 0, screen.width);
  int y0 = std::clamp(static_cast<int>(std::floor(clip_.y)), 0, screen.height);
  int x1 = std::clamp(static_cast<int>(std::ceil(clip_.x + clip_.width)), 0, screen.width);
  int y1 = std::clamp(static_cast<int>(std::ceil(clip_.y + clip_.height)), 0, screen.height);
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void UiPass::DrawImage(const UiDrawItem& item) {
  Rect r = item.rect;
  if (r.width <= 0 || r.height <= 0) return;
  // An item without a usable sprite texture keeps the white one and shows as a plain rectangle in
  // its colour.
  GLuint texture = cache_.WhiteTexture();
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  if (item.sprite && item.sprite->texture && item.sprite->texture->width > 0 &&
      item.sprite->texture->height > 0) {
    const Texture& t = *item.sprite->texture;
    texture = cache_.Texture(item.sprite->texture);
    Rect s = item.sprite->rect;
    // An empty sprite rectangle leaves the full 0 to 1 range, the whole texture.
    if (s.width > 0 && s.height > 0) {
      // Sprite rectangles count texture pixels from the picture's bottom left.
      uvMin = {s.x / static_cast<float>(t.width), s.y / static_cast<float>(t.height)};
      uvMax = {(s.x + s.width) / static_cast<float>(t.width),
               (s.y + s.height) / static_cast<float>(t.height)};
    }
    if (item.preserveAspect) {
      float aspect = (uvMax.x - uvMin.x) * static_cast<float>(t.width) /
                     std::max(1e-6f, (uvMax.y - uvMin.y) * static_cast<float>(t.height));
      // Shrinks the side that is too long and centres the rest: a square sprite in 200 by 100
      // becomes 100 wide and moves 50 to the right. The centre stays put, so the rotation below
      // still fits.
      if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
      } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
      }
    }
  }
  const Vec2 centre = item.rect.Center();
  // Takes fractions of the rectangle and applies them to position and texture alike, so a partial
  // fill cuts the picture off instead of squeezing it.
  auto at = [&](float fx, float fy) {
    return Corner{{r.x + r.width * fx, r.y + r.height * fy},
                  {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy}};
  };
  float amount =
      item.imageType == Image::Type::Filled ? std::clamp(item.fillAmount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0) return;
  // Slicing is for full images that fill their rectangle; partly filled ones and those that keep
  // their aspect are drawn as one stretched picture.
  if (amount >= 1 && !item.preserveAspect && item.sprite && item.sprite->sliced() &&
      item.sprite->texture && item.sprite->texture->width > 0 && item.sprite->texture->height > 0) {
    DrawSliced(item, r, texture);
    return;
  }
  std::vector<Corner> polygon;
  if (amount >= 1 || item.fillMethod != Image::FillMethod::Radial360) {
    // Origin 1 starts the fill from the right or the top.
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    // A fill of 0.25 from origin 1 sets x0 to 0.75 and shows the right quarter; from another
    // origin x1 becomes 0.25 and shows the left one.
    if (amount < 1 && item.fillMethod == Image::FillMethod::Horizontal) {
      if (item.fillOrigin == 1)
        x0 = 1 - amount;
      else
        x1 = amount;
    }
    if (amount < 1 && item.fillMethod == Image::FillMethod::Vertical) {
      if (item.fillOrigin == 1)
        y0 = 1 - amount;
      else
        y1 = amount;
    }
    polygon = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
  } else {
    // A clock-hand sweep from the origin side, following the rectangle's edge.
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    // The clamp keeps an odd origin inside the four-entry table.
    float start = kOriginAngle[std::clamp(item.fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so clockwise is negative: a quarter from origin 2
    // runs from 90 at the top to 0 at the right.
    float sweep = amount * 360.0f * (item.fillClockwise ? -1.0f : 1.0f);
    // The centre has to come first, since Fan joins every triangle to the first corner. That keeps
    // a sweep of more than half a turn right, although its outline is not convex.
    polygon.push_back(at(0.5f, 0.5f));
    const int steps = 32;
    for (int i = 0; i <= steps; ++i) {
      Vec2 e = SquareEdge(start + sweep * static_cast<float>(i) / steps);
      // Moves the edge point from the -1 to 1 square to the 0 to 1 fractions that `at` takes.
      polygon.push_back(at((e.x + 1) * 0.5f, (e.y + 1) * 0.5f));
    }
  }
  Fan(batch_, texture, polygon, item.color, centre, item.rotation);
}

namespace {

// The three spans of one side of a sliced picture: edges scaled with the drawn rectangle against
// the size the picture stands for, and shrunk together when they would overlap.
struct Spans {
  float at[4];   // rectangle positions
  float tex[4];  // texture coordinates
};

// A border grows with the rectangle: length 100 standing for 50 doubles borders of 10 to 20, which
// puts the cuts at 20 and 80. Borders of 40 would need 160, so both are multiplied by 0.625 to 50
// and the middle span is empty. The texture cuts stay at the full border width either way.
Spans SliceSide(float start, float length, float standsFor, float low, float high, float uvMin,
                float uvMax, float texturePixels) {
  const float scale = length / standsFor;
  float lowLength = low * scale, highLength = high * scale;
  if (lowLength + highLength > length && lowLength + highLength > 0) {
    const float fit = length / (lowLength + highLength);
    lowLength *= fit;
    highLength *= fit;
  }
  const float uvPerPixel = (uvMax - uvMin) / texturePixels;
  return {{start, start + lowLength, start + length - highLength, start + length},
          {uvMin, uvMin + low * uvPerPixel, uvMax - high * uvPerPixel, uvMax}};
}

}  // namespace

void UiPass::DrawSliced(const UiDrawItem& item, Rect r, GLuint texture) {
  const Sprite& sprite = *item.sprite;
  const Texture& t = *sprite.texture;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  float pixelsWide = static_cast<float>(t.width), pixelsHigh = static_cast<float>(t.height);
  if (sprite.rect.width > 0 && sprite.rect.height > 0) {
    uvMin = {sprite.rect.x / pixelsWide, sprite.rect.y / pixelsHigh};
    uvMax = {(sprite.rect.x + sprite.rect.width) / pixelsWide,
             (sprite.rect.y + sprite.rect.height) / pixelsHigh};
    // The texture range now spans only the sprite's part, so the pixel counts must match it for
    // the borders to land on the right texels.
    pixelsWide = sprite.rect.width;
    pixelsHigh = sprite.rect.height;
  }
  const Spans x = SliceSide(r.x, r.width, sprite.slicedSize.x, sprite.border.left,
                            sprite.border.right, uvMin.x, uvMax.x, pixelsWide);
  // Bottom is the low side, because y and the texture coordinates both grow upwards here.
  const Spans y = SliceSide(r.y, r.height, sprite.slicedSize.y, sprite.border.bottom,
                            sprite.border.top, uvMin.y, uvMax.y, pixelsHigh);
  const Vec2 centre = item.rect.Center();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Skips spans of no size, such as a missing border or a middle squeezed away.
      if (x.at[column + 1] <= x.at[column] || y.at[row + 1] <= y.at[row]) continue;
      const int cornerColumns[4] = {column, column + 1, column + 1, column};
      const int cornerRows[4] = {row, row, row + 1, row + 1};
      Vec3 positions[4];
      Vec2 uvs[4];
      for (int k = 0; k < 4; ++k) {
        // All nine pieces turn around the centre of the whole item, so they stay joined.
        const Vec2 p = Turn({x.at[cornerColumns[k]], y.at[cornerRows[k]]}, centre, item.rotation);
        positions[k] = {p.x, p.y, 0};
        uvs[k] = {x.tex[cornerColumns[k]], y.tex[cornerRows[k]]};
      }
      batch_.Quad(texture, false, positions, uvs, item.color);
    }
}

void UiPass::DrawText(const UiDrawItem& item) {
  if (item.text.empty() || !atlas_.available() || item.rect.width <= 0 || item.rect.height <= 0)
    return;
  const TextStyle style = TextStyleOf(item);
  // A reference into the cache, used up within this call, before another layout request or the end
  // of the frame can drop the entry.
  const auto& glyphs = texts_.Layout(item.text, style, {item.rect.width, item.rect.height});
  // Whole pixels keep the glyphs one texel per pixel.
  const float left = std::round(item.rect.x);
  // The layout counts down from the box's top, so glyph positions are subtracted from this edge:
  // with the top at 350, a glyph at 10 and 20 high spans 340 down to 320.
  const float top = std::round(item.rect.y + item.rect.height);
  const Vec2 centre = item.rect.Center();
  const float page = static_cast<float>(FontAtlas::kPageSize);
  auto emit = [&](Vec2 shift, Color color) {
    for (const PlacedGlyph& g : glyphs) {
      float x0 = left + g.screen.x + shift.x, x1 = x0 + g.screen.width;
      float y1 = top - g.screen.y + shift.y, y0 = y1 - g.screen.height;
      // Starts at the top left and goes round in the same order as the texture corners below,
      // whose y grows downwards in the atlas.
      Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
      Vec3 positions[4];
      for (int k = 0; k < 4; ++k) {
        Vec2 p = Turn(corners[k], centre, item.rotation);
        positions[k] = {p.x, p.y, 0};
      }
      const Vec2 uvs[4] = {
          {g.atlas.x / page, g.atlas.y / page},
          {(g.atlas.x + g.atlas.width) / page, g.atlas.y / page},
          {(g.atlas.x + g.atlas.width) / page, (g.atlas.y + g.atlas.height) / page},
          {g.atlas.x / page, (g.atlas.y + g.atlas.height) / page}};
      batch_.Quad(atlas_.PageTexture(g.page), true, positions, uvs, color);
    }
  };
  if (item.outline && item.outlineWidth > 0) {
    Color oc = item.outlineColor;
    // Lets the outline fade together with the text.
    oc.a *= item.color.a;
    const float w = std::max(1.0f, std::round(item.outlineWidth));
    static constexpr float kDirections[8][2] = {{1, 0},        {-1, 0},       {0, 1},
                                                {0, -1},       {0.7f, 0.7f},  {-0.7f, 0.7f},
                                                {0.7f, -0.7f}, {-0.7f, -0.7f}};
    // The outline is the text itself drawn eight times, shifted around. Diagonals use 0.7 to stay
    // about as far out as the straight shifts: a width of 3 moves by 2 and 2. Rounding keeps whole
    // pixels, and a width of 1 still moves diagonally by 1.
    for (const auto& d : kDirections) emit({std::round(d[0] * w), std::round(d[1] * w)}, oc);
  }
  // Comes last so that the letters lie on top of their outline.
  emit({0, 0}, item.color);
}

}  // namespace engine
