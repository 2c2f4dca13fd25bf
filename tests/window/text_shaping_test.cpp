// Devanagari is shaped: conjuncts join into one glyph and the short i sign is drawn before the
// consonant it follows; other scripts stay letter by letter.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/text_shaper.h"

namespace engine {
namespace {

const std::filesystem::path kDevanagari =
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";

// Tests on this fixture are skipped when the font file is absent. The plain test below only
// classifies characters, so it runs on any machine.
class TextShapingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDevanagari)) GTEST_SKIP() << "fonts-noto-core is not installed";
  }
  ShapedRun Shape(const std::u32string& text) { return shaper_.Shape(kDevanagari, 32, text); }
  TextShaper shaper_;
};

TEST(TextShaping, OnlyScriptsWhoseLettersJoinAreShaped) {
  for (char32_t c : {U'A', U'é', U'Ж', U'日', U'한', U' ', U'0'})
    EXPECT_FALSE(NeedsShaping(c)) << static_cast<unsigned>(c);
  // The sign, the virama and the zero-width joiner count too, not just full letters, since they
  // decide how their neighbours join.
  for (char32_t c : {U'क', U'ि', U'्', U'ं', U'\u200D'})
    EXPECT_TRUE(NeedsShaping(c)) << static_cast<unsigned>(c);
}

TEST_F(TextShapingTest, AConjunctIsOneGlyph) {
  // क्ष: ka, virama, ssa.
  const ShapedRun kssa = Shape(U"क्ष");
  ASSERT_FALSE(kssa.glyphs.empty());
  // Accepts one or two glyphs for the three characters. The advance check then confirms that the
  // joined form is narrower than its parts set side by side.
  EXPECT_LT(kssa.glyphs.size(), 3u);
  const int letters = Shape(U"क").advance + Shape(U"्").advance + Shape(U"ष").advance;
  EXPECT_LT(kssa.advance, letters);
}

TEST_F(TextShapingTest, TheShortISignGoesBeforeItsConsonant) {
  const ShapedRun ka = Shape(U"क");
  const ShapedRun ki = Shape(U"कि");
  ASSERT_EQ(ka.glyphs.size(), 1u);
  ASSERT_EQ(ki.glyphs.size(), 2u);
  // Glyphs come in drawing order, not typing order: the sign typed second is glyph 0, and glyph 1
  // is the same consonant glyph as when shaped alone.
  EXPECT_NE(ki.glyphs[0].index, ka.glyphs[0].index);
  EXPECT_EQ(ki.glyphs[1].index, ka.glyphs[0].index);
  EXPECT_GT(ki.glyphs[1].x, ki.glyphs[0].x);
}

TEST_F(TextShapingTest, GlyphsDrawByNumberAndAMissingFontShapesNothing) {
  const ShapedRun hindi = Shape(U"हिन्दी");
  ASSERT_FALSE(hindi.glyphs.empty());
  GlyphBitmap bitmap;
  ASSERT_TRUE(shaper_.Render(kDevanagari, 32, hindi.glyphs[0].index, bitmap));
  EXPECT_GT(bitmap.width, 0);
  EXPECT_LT(bitmap.top, 0);  // above the baseline
  EXPECT_EQ(bitmap.alpha.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
  // A font that cannot be opened is reported by an empty run and a false return.
  EXPECT_TRUE(shaper_.Shape("/nonexistent/font.ttf", 32, U"कि").glyphs.empty());
  EXPECT_FALSE(shaper_.Render("/nonexistent/font.ttf", 32, 1, bitmap));
}

}  // namespace
}  // namespace engine
