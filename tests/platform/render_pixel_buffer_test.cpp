#include <gtest/gtest.h>

#include "platform/render/texture.h"

namespace engine {
namespace {

// A deferred 2x1 picture that counts how often it is painted.
TexturePtr Counted(int& paints) {
  return Texture::Deferred("counted", 2, 1, [&paints](Texture& t) {
    ++paints;
    t.SetPixel(1, 0, Color{1, 0, 0, 1});
  });
}

TEST(PixelBuffer, ADeferredPictureIsPaintedOnFirstReadAndAgainAfterARelease) {
  int paints = 0;
  TexturePtr t = Counted(paints);
  EXPECT_EQ(t->width, 2);
  EXPECT_EQ(t->height, 1);
  EXPECT_EQ(paints, 0) << "nothing is painted until the pixels are read";
  EXPECT_FALSE(t->pixels.painted());
  EXPECT_EQ(t->GetPixel(0, 0), Color::Clear());  // painted on a transparent picture
  EXPECT_EQ(t->GetPixel(1, 0), (Color{1, 0, 0, 1}));
  const std::vector<std::uint8_t> first = t->pixels;
  EXPECT_EQ(paints, 1);

  t->pixels.Release();
  EXPECT_FALSE(t->pixels.painted());
  EXPECT_EQ(t->pixels, first) << "painted again, the same";
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(t->pixels.size(), 8u);
  EXPECT_EQ(paints, 2) << "reads of painted pixels paint nothing";
}

TEST(PixelBuffer, WritingKeepsThePixelsAndCopiesStayDeferred) {
  int paints = 0;
  TexturePtr t = Counted(paints);
  Texture copy = *t;  // copies the painter, not pixels
  t->SetPixel(0, 0, Color::White());
  EXPECT_FALSE(t->pixels.deferred()) << "a written picture is its own";
  t->pixels.Release();
  EXPECT_EQ(t->GetPixel(0, 0), Color::White()) << "and is never dropped";
  EXPECT_EQ(t->GetPixel(1, 0), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(copy.pixels.deferred());
  EXPECT_EQ(copy.GetPixel(0, 0), Color::Clear());

  // Pictures made pixel by pixel are never deferred and a release keeps them.
  Texture plain("plain", 1, 1, Color::Black());
  plain.pixels.Release();
  EXPECT_EQ(plain.GetPixel(0, 0), Color::Black());
}

}  // namespace
}  // namespace engine
