/*
 * Draws a gem from two rounded images: a square turned by 45 degrees and a paler spot that is its
 * child and so turns with it. Neither image is a raycast target.
 */
#include "shop/gem_icon.h"

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {

engine::GameObject& GemIcon(engine::World& world, engine::Transform& parent, engine::Vec2 centre,
                            float size) {
  // A square's diagonal is about 1.41 times its side, so a size of 100 gives sides of 72 and,
  // before rounding, about 102 from tip to tip.
  const engine::Vec2 side{size * 0.72f, size * 0.72f};
  engine::GameObject& gem = PlaceElement(world, "Gem", parent, centre, side);
  gem.transform().SetLocalEulerAngles({0, 0, 45});
  AddImage(gem, engine::Color::FromRgb(0x3fe0d0), canvas_pieces::Rounded(side, size * 0.1f))
      .raycastTarget = false;
  const engine::Vec2 spot{side.x * 0.34f, side.y * 0.34f};
  engine::GameObject& shine =
      PlaceElement(world, "Gem Shine", gem.transform(), {side.x * 0.34f, side.y * 0.66f}, spot);
  AddImage(shine, engine::Color::FromRgb(0xd8fffb, 0.8f),
           canvas_pieces::Rounded(spot, size * 0.06f))
      .raycastTarget = false;
  return gem;
}

}  // namespace deckrunner
