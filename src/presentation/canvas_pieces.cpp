/*
 * Builds the shared look of the screens from plain interface elements and white rounded or round
 * sprites that are tinted by the image colour. Rounded and Disc keep static maps, so a shape is
 * drawn on its first request and handed out again afterwards. Pill and LippedButton stack two such
 * shapes, a back and a smaller front, and the button adds its label through OutlinedLabel. They
 * take the centre and size in canvas units and attach the result to the given parent.
 */
#include "presentation/canvas_pieces.h"

#include <map>
#include <tuple>

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace deckrunner::canvas_pieces {

using engine::Color;
using engine::Vec2;

Color Darker(Color color) {
  return {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a};
}

engine::SpritePtr Rounded(Vec2 size, float radius) {
  static std::map<std::tuple<int, int, float>, engine::SpritePtr> shapes;
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  // Indexing creates an empty slot for a new key, and the reference lets the next line fill it in
  // place. Width and height are cut to whole units, while the radius counts exactly.
  engine::SpritePtr& sprite = shapes[{width, height, radius}];
  if (!sprite) sprite = RoundedRectSprite(width, height, radius);
  return sprite;
}

engine::SpritePtr Disc(float diameter) {
  static std::map<int, engine::SpritePtr> discs;
  // A diameter of 68.08 is cut to 68 and shares that disc.
  engine::SpritePtr& sprite = discs[static_cast<int>(diameter)];
  if (!sprite) sprite = DiscSprite(static_cast<int>(diameter));
  return sprite;
}

engine::Text& OutlinedLabel(engine::GameObject& object, const std::string& text, float size,
                            Color color, float outline) {
  engine::Text& label = AddLabel(object, text, size, color, true);
  label.outline = true;
  label.outlineColor = kOutline;
  label.outlineWidth = outline;
  label.autoSize = true;
  label.wrap = false;
  return label;
}

engine::GameObject& Pill(engine::World& world, const std::string& name, engine::Transform& parent,
                         Vec2 centre, Vec2 size) {
  engine::GameObject& rim = PlaceElement(world, name, parent, centre, size);
  AddImage(rim, kPillEdge, Rounded(size, size.y / 2));
  // The inset of 4 on each side is why the fill's sprite is 8 smaller: a 400x112 pill gets a
  // 392x104 fill with radius 52.
  engine::GameObject& fill = StretchElement(world, name + " Fill", rim.transform(), 4);
  AddImage(fill, kPill, Rounded({size.x - 8, size.y - 8}, (size.y - 8) / 2));
  return rim;
}

engine::Button& LippedButton(engine::World& world, const std::string& name,
                             engine::Transform& parent, Vec2 centre, Vec2 size, Color color,
                             const std::string& label, float fontSize, float cornerRadius) {
  constexpr float kLip = 10;
  const float radius = cornerRadius < 0 ? size.y / 2 : cornerRadius;
  const float faceRadius = cornerRadius < 0 ? (size.y - kLip) / 2 : cornerRadius;
  engine::GameObject& object = PlaceElement(world, name, parent, centre, size);
  AddImage(object, Darker(color), Rounded(size, radius));
  engine::GameObject& face = world.CreateObject(name + " Face", &object.transform());
  auto& faceRect = face.AddComponent<engine::RectTransform>();
  faceRect.Stretch();
  faceRect.sizeDelta = {0, -kLip};
  // The face is 10 shorter than the button and moved up by 5, so the tops meet and the darker back
  // shows only below.
  faceRect.anchoredPosition = {0, kLip / 2};
  AddImage(face, color, Rounded({size.x, size.y - kLip}, faceRadius)).raycastTarget = false;
  OutlinedLabel(StretchElement(world, name + " Label", face.transform(), 8), label, fontSize,
                kButtonText, 3);
  return object.AddComponent<engine::Button>();
}

}  // namespace deckrunner::canvas_pieces
