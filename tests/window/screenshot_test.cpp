/*
 * Checks the look of a rendered showcase scene by sampling pixels of a saved picture. The fixture
 * runs the scene once for its whole suite and keeps the result in a static pointer, which the
 * tests only read. A test asks for an object or interface element by name, gets the place it
 * landed in the picture, and averages or counts the pixels there against colour limits rather than
 * comparing with a stored image. The last test stands outside the fixture and takes its own,
 * smaller picture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "picture.h"
#include "platform/sdl/showcase_scene.h"
#include "showcase_fixture.h"

namespace window_test {
namespace {

using engine::Color;

// One picture of the showcase at the default window size, shared by the checks below.
class ShowcaseScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Runs once before the first test of the suite, so the scene is drawn for 30 frames one time
    // and not once per test. The accessors below dereference the pointer without a check and rely
    // on this having run.
    shot_ = new ShowcaseShot(
        TakeShowcaseShot(540, 960, 30, std::filesystem::path(DR_TEST_OUTPUT_DIR) / "showcase.png"));
  }
  static void TearDownTestSuite() {
    delete shot_;
    shot_ = nullptr;
  }
  static const ShowcaseShot& shot() { return *shot_; }
  // A name that is not in the map records a failure and yields the spot (0, 0), so the test goes
  // on and samples the top left corner. Further colour failures in the same test can then be mere
  // consequences of the missing name.
  static Spot Object(const std::string& name) {
    auto it = shot_->objects.find(name);
    EXPECT_NE(it, shot_->objects.end()) << name;
    return it == shot_->objects.end() ? Spot{} : it->second;
  }
  // Works like Object: an unknown name fails the test but still returns a box, an empty one whose
  // centre and fractions all come out at (0, 0).
  static Box Element(const std::string& name) {
    auto it = shot_->elements.find(name);
    EXPECT_NE(it, shot_->elements.end()) << name;
    return it == shot_->elements.end() ? Box{} : it->second;
  }
  static Color MeanAt(Spot s, int r = 4) { return shot_->picture.Mean(s.x, s.y, r); }
  // The square reaches r pixels to each side of the spot, so a radius of 40 covers roughly 80 by
  // 80, or 6400 pixels. A limit of 300 there asks for about one pixel in twenty.
  static int CountAround(Spot s, int r, const std::function<bool(Color)>& test) {
    return shot_->picture.Count(s.x - r, s.y - r, s.x + r, s.y + r, test);
  }
  static ShowcaseShot* shot_;
};
ShowcaseShot* ShowcaseScreenshot::shot_ = nullptr;

std::string Describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

TEST_F(ShowcaseScreenshot, RunsThePictureAtTheWindowSize) {
  // The exit code starts at -1 in ShowcaseShot, so a zero can only have come from the run itself.
  EXPECT_EQ(shot().exitCode, 0);
  EXPECT_EQ(shot().picture.width, 540);
  EXPECT_EQ(shot().picture.height, 960);
}

TEST_F(ShowcaseScreenshot, ObjectsShowTheirMaterialColours) {
  struct Case {
    const char* object;
    std::function<bool(Color)> looks;
  };
  // The limits are ranges because shading changes a lit material's brightness but leaves its
  // dominant channel recognisable. The unlit tiles come out close to their plain colour and get
  // much tighter ranges.
  const Case cases[] = {
      {"Box", [](Color c) { return c.r > 0.45f && c.g < 0.25f && c.b < 0.25f; }},
      {"Sphere", [](Color c) { return c.g > 0.4f && c.r < 0.3f && c.b < 0.3f; }},
      {"Cylinder", [](Color c) { return c.b > 0.5f && c.r < 0.3f && c.g < 0.4f; }},
      {"Capsule", [](Color c) { return c.r > 0.4f && c.g > 0.35f && c.b < 0.2f; }},
      // The material parameter tiles, each drawn unlit.
      {"Tile Overlay", [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b > 0.9f; }},
      {"Tile Glow", [](Color c) { return c.r < 0.1f && c.g > 0.9f && c.b > 0.9f; }},
      {"Tile Shine", [](Color c) { return Brightness(c) > 0.85f; }},
  };
  for (const auto& c : cases) {
    Color seen = MeanAt(Object(c.object), 2);
    EXPECT_TRUE(c.looks(seen)) << c.object << " shows " << Describe(seen);
  }
}

TEST_F(ShowcaseScreenshot, TexturesAndTheirOffsetAndScaleShow) {
  // The gap between the two limits leaves blended pixels at cell borders out of both counts.
  auto isDark = [](Color c) { return Brightness(c) < 0.2f; };
  auto isLight = [](Color c) { return Brightness(c) > 0.85f; };
  for (const char* name : {"Textured Quad", "Offset Quad"}) {
    EXPECT_GT(CountAround(Object(name), 40, isDark), 300) << name;
    EXPECT_GT(CountAround(Object(name), 40, isLight), 300) << name;
  }
  // Half the texture over the same quad: fewer, larger cells along the middle row.
  auto transitions = [&](Spot s) {
    // Walks 91 pixels along a row 5 above the centre and counts the switches between light and not
    // light. Cells running light, dark, light, dark give 3, and light, dark, light give 2.
    int n = 0;
    // Seeded with the first pixel of the walk, so the first step compares that pixel with itself
    // and adds nothing.
    bool last = isLight(shot().picture.At(s.x - 45, s.y - 5));
    for (int x = s.x - 45; x <= s.x + 45; ++x) {
      bool now = isLight(shot().picture.At(x, s.y - 5));
      n += now != last ? 1 : 0;
      last = now;
    }
    return n;
  };
  EXPECT_EQ(transitions(Object("Textured Quad")), 3);
  EXPECT_EQ(transitions(Object("Offset Quad")), 2);
  // The overlay texture's stripes and the glow texture's checks.
  EXPECT_GT(CountAround(Object("Tile Overlay Texture"), 25,
                        [](Color c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.1f; }),
            200);
  // Both stripe colours have to be present; a tile filled with one flat colour would pass only one
  // of the two counts.
  EXPECT_GT(CountAround(Object("Tile Overlay Texture"), 25,
                        [](Color c) { return Brightness(c) < 0.25f; }),
            200);
  // The overlay texture is offset by one stripe, so the tile's first stripe is yellow.
  Spot stripes = Object("Tile Overlay Texture");
  // The sample sits 29 pixels left of the centre, inside the first stripe, and its radius of 1
  // keeps the neighbouring stripe out of the mean.
  Color first = MeanAt({stripes.x - 29, stripes.y}, 1);
  EXPECT_TRUE(first.r > 0.9f && first.b < 0.1f) << Describe(first);
  EXPECT_GT(CountAround(Object("Tile Glow Texture"), 25,
                        [](Color c) { return c.r > 0.9f && c.b < 0.5f; }),
            200);
  EXPECT_GT(CountAround(Object("Tile Glow Texture"), 25,
                        [](Color c) { return c.b > 0.9f && c.r < 0.5f; }),
            200);
}

TEST_F(ShowcaseScreenshot, ShineIsABandAndFadeBurnsAway) {
  Spot shine = Object("Tile Shine");
  EXPECT_GT(Brightness(MeanAt(shine, 1)), 0.85f);
  // A tile that was bright all over would pass the check at the centre, so a point 25 pixels to
  // the side has to be dark as well.
  Color edge = MeanAt({shine.x - 25, shine.y}, 1);
  EXPECT_LT(Brightness(edge), 0.3f) << Describe(edge);
  // Part of the fade tile is gone (the sky shows), a green rim burns, the rest stays white.
  Spot fade = Object("Tile Fade");
  EXPECT_GT(CountAround(fade, 30, [](Color c) { return c.g > 0.8f && c.r < 0.4f && c.b < 0.4f; }),
            20);
  EXPECT_GT(CountAround(fade, 30, [](Color c) { return Brightness(c) > 0.85f; }), 400);
  // The two conditions keep this count apart from the ones before it: the brightness limit leaves
  // out the white part and the green limit leaves out the burning rim. What remains is the area
  // where the tile is gone.
  EXPECT_GT(CountAround(fade, 30, [](Color c) { return Brightness(c) < 0.8f && c.g < 0.8f; }), 400);
}

TEST_F(ShowcaseScreenshot, CardSlotsEachShowTheirMaterial) {
  // The slots are keyed by submesh number. An assertion is used because at() throws on a missing
  // key, so a card with too few slots ends the test here with a readable message.
  ASSERT_EQ(shot().cardSlots.size(), 8u);
  Color rarity = MeanAt(shot().cardSlots.at(6), 1);
  EXPECT_TRUE(rarity.r > 0.6f && rarity.g < 0.35f) << Describe(rarity);
  Color board = MeanAt(shot().cardSlots.at(5), 1);
  EXPECT_TRUE(board.b > 0.7f && board.r < 0.3f) << Describe(board);
}

TEST_F(ShowcaseScreenshot, SkyFogLabelsAndParticles) {
  // Three rows below the top edge with a radius of 2, the sample covers only the uppermost rows of
  // the picture, where the sky is expected.
  Color sky = MeanAt({shot().picture.width / 2, 3}, 2);
  EXPECT_GT(sky.b, sky.r + 0.3f) << Describe(sky);
  // The same dark box, ever farther: the fog lightens it.
  float near = Brightness(MeanAt(Object("Fog Box 0"), 3));
  float middle = Brightness(MeanAt(Object("Fog Box 1"), 3));
  float far = Brightness(MeanAt(Object("Fog Box 2"), 3));
  // The three checks form a chain. If the nearest box measures 0.1, the middle one must exceed
  // 0.25; if that one measures 0.3, the farthest must exceed 0.45.
  EXPECT_LT(near, 0.2f);
  EXPECT_GT(middle, near + 0.15f);
  EXPECT_GT(far, middle + 0.15f);
  EXPECT_GT(CountAround(Object("Label 3D"), 30, [](Color c) { return Brightness(c) > 0.9f; }), 150);
  EXPECT_GT(
      CountAround(Object("Particles"), 30,
                  [](Color c) { return c.r > 0.9f && c.g > 0.3f && c.g < 0.6f && c.b < 0.15f; }),
      300);
  // The road ribbon with its dashed centre line, lit grey.
  EXPECT_GT(CountAround(Object("Road"), 12,
                        [](Color c) {
                          // Nearly equal red and blue mean grey, whatever the light's strength.
                          // The brightness range then leaves out near-black pixels as well as
                          // bright ones.
                          return std::abs(c.r - c.b) < 0.05f && Brightness(c) > 0.1f &&
                                 Brightness(c) < 0.45f;
                        }),
            40);
  // The video surface shows its moving rings on the quad and on the interface.
  for (const char* name : {"Video Quad"})
    EXPECT_GT(CountAround(Object(name), 40, [](Color c) { return c.b > 0.6f && c.r < 0.3f; }), 300)
        << name;
}

TEST_F(ShowcaseScreenshot, TextsGrowWithTheirSizeAndStaySharp) {
  // Each height is compared with the one before, so this depends on the list of sizes being in
  // ascending order.
  int lastHeight = 0;
  for (int size : engine::kShowcaseTextSizes) {
    Box b = Element("Text " + std::to_string(size));
    // The limits start swapped, top at the lower edge and bottom at the upper one, so that the
    // first inked pixel pulls both into place. With no ink in a box from 100 to 140 the height
    // becomes -40 and the growth check fails, as it should for a missing text.
    int top = b.y1, bottom = b.y0, ink = 0, solid = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        float v = Brightness(shot().picture.At(x, y));
        if (v > 0.3f) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          ++ink;
          // Counts the fully bright share of the ink. The check below wants more than a quarter:
          // 400 inked pixels need at least 101 solid ones, and a text without ink fails because 0
          // is not greater than 0.
          solid += v > 0.9f ? 1 : 0;
        }
      }
    int height = bottom - top;
    EXPECT_GT(height, lastHeight) << "text " << size;
    // Glyphs drawn one texel per pixel keep solid strokes; a stretched bitmap would not.
    EXPECT_GT(solid * 4, ink) << "text " << size;
    lastHeight = height;
  }
  // The yellow letters and their near-black outline are counted separately in the same box, so
  // losing either one fails the test.
  Box outline = Element("Text Outline");
  EXPECT_GT(shot().picture.Count(outline.x0, outline.y0, outline.x1, outline.y1,
                                 [](Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.35f; }),
            100);
  EXPECT_GT(shot().picture.Count(outline.x0, outline.y0, outline.x1, outline.y1,
                                 [](Color c) { return Brightness(c) < 0.05f; }),
            100);
}

TEST_F(ShowcaseScreenshot, InterfaceWidgetsShowTheirState) {
  // Same button colour; the one held down by a finger is tinted darker.
  Color up = MeanAt(Element("Button").At(0.05f, 0.5f), 2);
  // Both samples lie at 5% of the width, near the left edge, so that the bright label in the
  // middle does not enter the mean.
  Color held = MeanAt(Element("Button Held").At(0.05f, 0.5f), 2);
  // Comparing the ratio makes the check independent of the button's own colour: a green of 0.6
  // when up should be about 0.47 when held.
  EXPECT_NEAR(held.g / up.g, 0.78f, 0.05f) << Describe(up) << " " << Describe(held);
  EXPECT_GT(
      CountAround(Element("Button").Centre(), 20, [](Color c) { return Brightness(c) > 0.9f; }),
      20);
  Color check = MeanAt(Element("Toggle").Centre(), 3);
  EXPECT_TRUE(check.g > 0.4f && check.r < 0.2f) << Describe(check);
  // One sample on each side of the handle's expected place: the fill has to reach past 40% of the
  // width and stop short of 90%.
  Color filled = MeanAt(Element("Slider").At(0.4f, 0.5f), 2);
  Color empty = MeanAt(Element("Slider").At(0.9f, 0.5f), 2);
  EXPECT_TRUE(filled.r > 0.9f && filled.b < 0.2f) << Describe(filled);
  EXPECT_NEAR(empty.r, 0.35f, 0.05f);
}

TEST_F(ShowcaseScreenshot, ImagesFillClipFadeTurnAndKeepOrder) {
  const Color background{0.1f, 0.1f, 0.14f};
  auto isBackground = [&](Color c) {
    // Green is not compared. Red and blue within 0.03 of the background are enough to tell it from
    // the colours tested below.
    return std::abs(c.r - background.r) < 0.03f && std::abs(c.b - background.b) < 0.03f;
  };
  struct Case {
    const char* element;
    // Fractions of the element's box, measured from its top left corner, so a larger fy lies lower
    // in the picture.
    float fx, fy;
    std::function<bool(Color)> looks;
  };
  // For the radial image, 60% of a turn is 216 degrees. On a square box the point (0.42, 0.85)
  // lies at about 193 degrees and is filled, while (0.2, 0.7) lies at about 236 degrees and is
  // empty, so the two points bracket the edge of the fill.
  const Case cases[] = {
      {"Image Sprite", 0.5f, 0.5f, [](Color c) { return Brightness(c) > 0.95f; }},
      {"Image Sprite", 0.5f, 0.1f, [](Color c) { return c.r > 0.9f && c.g < 0.4f; }},
      {"Image Sprite", 0.05f, 0.05f, isBackground},
      // 60% clockwise from the top: the upper left stays empty.
      {"Image Radial", 0.75f, 0.5f, [](Color c) { return c.b > 0.9f && c.r < 0.3f; }},
      {"Image Radial", 0.42f, 0.85f, [](Color c) { return c.b > 0.9f && c.r < 0.3f; }},
      {"Image Radial", 0.2f, 0.7f, isBackground},
      {"Image Radial", 0.25f, 0.25f, isBackground},
      {"Image Horizontal", 0.25f, 0.5f,
       [](Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.2f; }},
      {"Image Horizontal", 0.75f, 0.5f, isBackground},
      {"Group Image", 0.5f, 0.5f, [](Color c) { return std::abs(c.r - 0.55f) < 0.05f; }},
      {"Mask", 0.75f, 0.25f, [](Color c) { return c.r > 0.8f && c.g < 0.2f; }},
      {"Mask", 0.25f, 0.75f, [](Color c) { return std::abs(c.r - 0.3f) < 0.03f; }},
      {"Mask Child", 0.4f, 0.5f, isBackground},
      {"Image Rotated", 0.5f, 0.5f, [](Color c) { return c.r > 0.5f && c.b > 0.8f && c.g < 0.3f; }},
      {"Image Rotated", 0.03f, 0.03f, isBackground},
      {"Order Under", 0.25f, 0.5f, [](Color c) { return c.r > 0.8f && c.b < 0.2f; }},
      {"Order Under", 0.75f, 0.5f, [](Color c) { return c.b > 0.8f && c.r < 0.2f; }},
  };
  for (const auto& c : cases) {
    // A radius of 1 keeps samples close to a corner or a fill edge from mixing in what lies beyond
    // it.
    Color seen = MeanAt(Element(c.element).At(c.fx, c.fy), 1);
    EXPECT_TRUE(c.looks(seen)) << c.element << " at " << c.fx << "," << c.fy << " shows "
                               << Describe(seen);
  }
  Box video = Element("Video Image");
  EXPECT_GT(shot().picture.Count(video.x0, video.y0, video.x1, video.y1,
                                 [](Color c) { return c.b > 0.6f && c.r < 0.3f; }),
            1000);
}

// A smaller window lays the interface out smaller and rasterises the texts at that size.
TEST(ShowcaseAtAnotherSize, TextsAreDrawnAtTheWindowsScale) {
  // Needs its own run, since the window size is fixed when the run starts. This shot is a local
  // value and is not shared with the fixture.
  ShowcaseShot small = TakeShowcaseShot(
      360, 640, 5, std::filesystem::path(DR_TEST_OUTPUT_DIR) / "showcase_small.png");
  // Stops before the lookup and the measuring when the picture was not loaded or has the wrong
  // size, as the expected height below holds only for this width.
  ASSERT_EQ(small.picture.width, 360);
  Box b = small.elements.at("Text 96");
  // Measured as in the fixture's text test. The difference between the last and first inked row is
  // one less than the number of rows, and values from 19 to 27 are accepted.
  int top = b.y1, bottom = b.y0, ink = 0, solid = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      float v = Brightness(small.picture.At(x, y));
      if (v > 0.3f) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++ink;
        solid += v > 0.9f ? 1 : 0;
      }
    }
  // "Deck 96" at a third of the reference size: cap height about 96 / 3 * 0.73.
  EXPECT_NEAR(bottom - top, 23, 4);
  EXPECT_GT(solid * 4, ink);
}

}  // namespace
}  // namespace window_test
