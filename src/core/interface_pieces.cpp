/*
 * Creates interface objects with their rectangles already set, and draws the plain white shapes
 * that go on them. The rounded shapes share one coverage function, which gives each pixel's alpha.
 * Their textures are deferred, so the painting code carries its own copies of the sizes and runs
 * later, if at all. The gradient is the exception and is painted immediately.
 */
#include "core/interface_pieces.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace deckrunner {
namespace {

// Coverage of the pixel centred at (x, y) by a rounded rectangle of the texture's size: 1 inside,
// 0 outside, a ramp over the pixel on the rounded and straight edges.
float RoundedCoverage(float x, float y, float width, float height, float radius) {
  // Finds the nearest point of the inner rectangle that lies one radius in from every side; the
  // distance to it decides the round corners. The clamp needs radius to be at most half of width
  // and height, which both callers ensure.
  float cx = std::clamp(x, radius, width - radius);
  float cy = std::clamp(y, radius, height - radius);
  float distance = std::hypot(x - cx, y - cy);
  float edge = std::min({x, y, width - x, height - y});
  float roundEdge = radius - distance;
  // The half pixel turns a distance from the pixel's centre into coverage. With radius 28, the
  // pixel centred 0.5 from a straight side gets 0.5 + 0.5 = 1, while the corner pixel at (0.5,
  // 0.5) is about 10.9 outside the arc and gets 0.
  return std::clamp(std::min(roundEdge, edge) + 0.5f, 0.0f, 1.0f);
}

engine::SpritePtr WholeSprite(std::shared_ptr<engine::Texture> texture) {
  auto sprite = std::make_shared<engine::Sprite>();
  // The name must be copied before the next line moves the texture away.
  sprite->name = texture->name;
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace

engine::GameObject& PlaceElement(engine::World& world, const std::string& name,
                                 engine::Transform& parent, engine::Vec2 centre,
                                 engine::Vec2 size) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // Both anchors sit on the parent's bottom left corner and the pivot is in the middle, so
  // anchoredPosition is the element's centre. A rotation therefore turns the element about its
  // centre.
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = centre;
  rect.sizeDelta = size;
  return object;
}

engine::GameObject& StretchElement(engine::World& world, const std::string& name,
                                   engine::Transform& parent, float inset) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.Stretch();
  // The size is relative to the stretched parent rectangle, so the inset counts twice per axis: an
  // inset of 14 in a 300x420 parent leaves 272x392.
  rect.sizeDelta = {-2 * inset, -2 * inset};
  return object;
}

engine::Image& AddImage(engine::GameObject& object, engine::Color color, engine::SpritePtr sprite) {
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  return image;
}

engine::Text& AddLabel(engine::GameObject& object, const std::string& text, float fontSize,
                       engine::Color color, bool bold) {
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  return label;
}

engine::TexturePtr RoundedRectTexture(int width, int height, float radius) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // A radius over half the shorter side is cut down to it: 100x40 with radius 50 is drawn with
  // radius 20. The sizes were raised to at least 1 first, so the upper bound stays positive.
  radius = std::clamp(radius, 0.0f, 0.5f * static_cast<float>(std::min(width, height)));
  // Painted when first drawn or read: scenes make many shapes they may never show.
  return engine::Texture::Deferred(
      "rounded rectangle", width, height, [width, height, radius](engine::Texture& t) {
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) {
            float a =
                RoundedCoverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                static_cast<float>(width), static_cast<float>(height), radius);
            t.SetPixel(x, y, {1, 1, 1, a});
          }
      });
}

engine::SpritePtr RoundedRectSprite(int width, int height, float radius) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  radius = std::clamp(radius, 0.0f, 0.5f * static_cast<float>(std::min(width, height)));
  // Only the pixels within the radius (and the smoothed one beyond) differ from a straight edge:
  // those at each side and one row and column of the straight middle, which stretches.
  const int edge = static_cast<int>(std::ceil(radius)) + 1;
  // For 300x420 with radius 28, edge is 29 and the picture is 59x59. Each axis is limited
  // separately, so a low, wide bar may shrink in width only.
  const int pictureWidth = std::min(width, 2 * edge + 1);
  const int pictureHeight = std::min(height, 2 * edge + 1);
  if (pictureWidth == width && pictureHeight == height)
    return WholeSprite(RoundedRectTexture(width, height, radius));
  // A pixel of the small picture takes the coverage of its place in the whole rectangle.
  auto place = [edge](int at, int picture, int whole) {
    // Indexes up to edge count from the near side and later ones from the far side. With edge 29,
    // picture 59 and whole 300, pixel 29 stays 29, 30 becomes 271 and 58 becomes 299. Index 29 is
    // the middle one that stretches.
    return picture == whole || at <= edge ? at : whole - (picture - at);
  };
  // Everything is captured by value because the painting can happen after this function has
  // returned.
  auto texture = engine::Texture::Deferred(
      "rounded rectangle", pictureWidth, pictureHeight, [=](engine::Texture& t) {
        for (int y = 0; y < pictureHeight; ++y)
          for (int x = 0; x < pictureWidth; ++x) {
            const float a =
                RoundedCoverage(static_cast<float>(place(x, pictureWidth, width)) + 0.5f,
                                static_cast<float>(place(y, pictureHeight, height)) + 0.5f,
                                static_cast<float>(width), static_cast<float>(height), radius);
            t.SetPixel(x, y, {1, 1, 1, a});
          }
      });
  engine::SpritePtr sprite = WholeSprite(std::move(texture));
  // An axis kept at full length gets no border, since nothing is left out of it. For 780x64 with
  // radius 32, edge is 33, the picture is 67x64 and the border is 33 at the left and right, 0 at
  // the top and bottom.
  const auto horizontal = static_cast<float>(pictureWidth < width ? edge : 0);
  const auto vertical = static_cast<float>(pictureHeight < height ? edge : 0);
  sprite->border = {horizontal, vertical, horizontal, vertical};
  sprite->slicedSize = {static_cast<float>(width), static_cast<float>(height)};
  return sprite;
}

engine::SpritePtr DiscSprite(int diameter) {
  // With the radius at half the diameter the corners meet, so a disc takes the whole-picture path
  // and is not sliced.
  return RoundedRectSprite(diameter, diameter, 0.5f * static_cast<float>(diameter));
}

engine::SpritePtr VerticalGradientSprite(engine::Color top, engine::Color bottom) {
  // One column is enough because the colour changes only from row to row. Dividing by kRows - 1
  // makes the last row, 255, reach exactly the bottom colour.
  constexpr int kRows = 256;
  auto texture = std::make_shared<engine::Texture>("vertical gradient", 1, kRows);
  // Texture rows run from the top down.
  for (int y = 0; y < kRows; ++y)
    texture->SetPixel(0, y, engine::Lerp(top, bottom, static_cast<float>(y) / (kRows - 1)));
  return WholeSprite(std::move(texture));
}

}  // namespace deckrunner
