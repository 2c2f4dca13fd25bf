#include "core/interface_pieces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace deckrunner {
namespace {

// The column (or row) of the small sliced picture that stands for `at` of the whole rectangle:
// the edges as they are, the stretched middle for everything between them.
int SlicedPlace(int at, int whole, int picture, float border) {
  if (border <= 0) return at;
  const int edge = static_cast<int>(border);
  if (at < edge) return at;
  if (at >= whole - edge) return picture - (whole - at);
  return edge;
}

struct RoundedCase {
  int width, height;
  float radius;
};

// Drawn at its size, the sliced rounded rectangle gives every pixel of the whole picture.
TEST(RoundedRectSprite, ItsSlicedPictureGivesEveryPixelOfTheWholeRectangle) {
  for (RoundedCase c :
       {RoundedCase{1000, 600, 40}, RoundedCase{300, 96, 48}, RoundedCase{130, 130, 65},
        RoundedCase{64, 200, 10.5f}, RoundedCase{10, 10, 3}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const engine::SpritePtr sprite = RoundedRectSprite(c.width, c.height, c.radius);
    const engine::TexturePtr whole = RoundedRectTexture(c.width, c.height, c.radius);
    const engine::Texture& picture = *sprite->texture;
    const bool wide = sprite->border.left > 0, tall = sprite->border.bottom > 0;
    EXPECT_EQ(wide || tall, sprite->sliced());
    if (sprite->sliced()) {
      EXPECT_EQ(sprite->slicedSize.x, static_cast<float>(c.width));
      EXPECT_EQ(sprite->slicedSize.y, static_cast<float>(c.height));
    }
    EXPECT_LE(picture.width * picture.height, c.width * c.height);
    EXPECT_EQ(picture.width == c.width, !wide);
    EXPECT_EQ(picture.height == c.height, !tall);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const float expected = whole->GetPixel(x, y).a;
        const float got =
            picture
                .GetPixel(SlicedPlace(x, c.width, picture.width, sprite->border.left),
                          SlicedPlace(y, c.height, picture.height, sprite->border.bottom))
                .a;
        if (std::abs(expected - got) > 1.0f / 255) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(RoundedRectSprite, APanelPictureHoldsItsCornersOnly) {
  const engine::SpritePtr panel = RoundedRectSprite(1000, 1600, 40);
  EXPECT_EQ(panel->texture->width, 2 * 41 + 1);
  EXPECT_EQ(panel->texture->height, 2 * 41 + 1);
  EXPECT_EQ(panel->border.left, 41);
  EXPECT_EQ(panel->border.top, 41);
}

}  // namespace
}  // namespace deckrunner
