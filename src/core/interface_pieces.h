#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// Small builders for the start-up screens: interface elements placed in canvas units of the
// 1080x1920 reference, and plain shapes drawn into sprites at start-up.

// An element of `size` whose centre sits at `centre`, measured from the parent's bottom left.
engine::GameObject& PlaceElement(engine::World& world, const std::string& name,
                                 engine::Transform& parent, engine::Vec2 centre, engine::Vec2 size);
// An element covering its parent's rectangle, less `inset` on every side.
engine::GameObject& StretchElement(engine::World& world, const std::string& name,
                                   engine::Transform& parent, float inset = 0);

engine::Image& AddImage(engine::GameObject& object, engine::Color color,
                        engine::SpritePtr sprite = nullptr);
engine::Text& AddLabel(engine::GameObject& object, const std::string& text, float fontSize,
                       engine::Color color, bool bold = false);

// White shapes, tinted by the image colour. The rounded rectangle is drawn at its pixel size so
// that its corners stay round; its edges are smoothed over one pixel. The sprite is sliced: its
// picture holds the corners and one stretched row and column, not the whole rectangle.
engine::SpritePtr RoundedRectSprite(int width, int height, float radius);
// The whole rectangle as one picture, for surfaces that cannot slice (a plate in the 3D scene).
engine::TexturePtr RoundedRectTexture(int width, int height, float radius);
engine::SpritePtr DiscSprite(int diameter);
// A picture to stretch over a background: `top` at the top, `bottom` at the bottom.
engine::SpritePtr VerticalGradientSprite(engine::Color top, engine::Color bottom);

}  // namespace deckrunner
