#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace engine {

// A glyph of a shaped run, in whole pixels: its font's glyph number, where it sits from the pen
// at the run's start (x right, y up from the baseline).
struct ShapedGlyph {
  std::uint32_t index = 0;
  int x = 0;
  int y = 0;
};

struct ShapedRun {
  std::vector<ShapedGlyph> glyphs;
  int advance = 0;
};

// A glyph drawn by its number: coverage rows, and the bitmap's top left from the pen on the
// baseline (y down).
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<std::uint8_t> alpha;
};

// Writing systems whose letters change shape and order with their neighbours: Devanagari joins
// consonants into conjuncts, places its vowel signs around them (the short i before the
// consonant it follows) and hangs them on the headline. True for the characters of such a script
// and the joiners that steer it.
bool NeedsShaping(char32_t c);

// Shapes runs of such scripts with HarfBuzz and draws their glyphs by number with FreeType, at the
// pixel sizes SDL_ttf draws the same fonts at, so shaped runs sit among the other glyphs.
class TextShaper {
 public:
  TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;
  ~TextShaper();

  // Nothing (no glyphs) when the font cannot be opened.
  ShapedRun Shape(const std::filesystem::path& font, int pixelSize, const std::u32string& run);
  bool Render(const std::filesystem::path& font, int pixelSize, std::uint32_t glyph,
              GlyphBitmap& out);

 private:
  struct Face {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    int pixelSize = 0;
  };
  Face* Open(const std::filesystem::path& font, int pixelSize);

  FT_Library library_ = nullptr;
  std::map<std::filesystem::path, Face> faces_;
};

}  // namespace engine
