#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/gl.h"
#include "platform/sdl/text_shaper.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace { Regular = 0, Bold = 1 };

// A rasterised glyph in an atlas page. Offsets are in pixels from the pen position on the
// baseline to the top-left of the bitmap, y down.
struct AtlasGlyph {
  int page = -1;  // -1: nothing to draw (a space)
  int x = 0, y = 0, width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  int advance = 0;
};

// A shaped run of text (see NeedsShaping) as atlas glyphs whose offsets count from the pen at the
// run's start, and the run's advance.
struct AtlasRun {
  std::vector<AtlasGlyph> glyphs;
  int advance = 0;
};

struct FontMetrics {
  int ascent = 0;
  int descent = 0;  // negative, below the baseline
  int lineSkip = 0;
};

// The first TrueType file found for a face: the project's assets/fonts folder, then the system's
// DejaVu fonts (found when the build was configured, then the usual folders).
std::optional<std::filesystem::path> FindFontFile(FontFace face);

// Glyphs rasterised with SDL_ttf at the exact pixel size they are drawn at, packed into
// single-channel atlas pages so a whole text draws from one texture. Pages fill up as sizes
// change (a window resize, a zooming label); when too many pile up the atlas starts afresh at the
// next frame. Each font file is open once for every size, set to the size at hand before it is
// asked anything: an open font holds its tables and shaping caches, a few hundred kB each.
class FontAtlas {
 public:
  FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;
  ~FontAtlas();

  bool available() const { return !faceFiles_.empty(); }
  // Call once per frame before any text is laid out.
  void BeginFrame();
  const AtlasGlyph& Glyph(FontFace face, int pixelSize, char32_t codepoint);
  // A run of characters that need shaping, shaped as a whole with the font that has them.
  const AtlasRun& Run(FontFace face, int pixelSize, const std::u32string& run);
  FontMetrics Metrics(FontFace face, int pixelSize);
  int Kerning(FontFace face, int pixelSize, char32_t left, char32_t right);
  GLuint PageTexture(int page) const { return pages_.at(static_cast<std::size_t>(page)).texture; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Changes whenever the atlas starts afresh; layouts made before then are stale.
  int generation() const { return generation_; }

  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 6;
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 400;

 private:
  // A font file opened when first needed; `font` stays null when it cannot open.
  struct OpenFont {
    TTF_Font* font = nullptr;
    int size = 0;
    bool tried = false;
  };
  // What is known of a face at one size.
  struct SizedFont {
    FontFace face = FontFace::Regular;
    int pixelSize = 0;
    bool usable = false;
    FontMetrics metrics;
    std::map<char32_t, AtlasGlyph> glyphs;
    std::map<std::u32string, AtlasRun> runs;
    // Glyphs by number, of the font (0) or of a fallback font (1 and up).
    std::map<std::pair<std::size_t, std::uint32_t>, AtlasGlyph> numbered;
    std::map<std::pair<char32_t, char32_t>, int> kerning;
  };
  struct Page {
    GLuint texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  SizedFont* Font(FontFace face, int pixelSize);
  // The face's font, or one of its fallback fonts, set to the size's pixels (null when it cannot
  // open or take that size).
  TTF_Font* FaceFont(const SizedFont& sized);
  TTF_Font* Fallback(const SizedFont& sized, std::size_t index);
  static TTF_Font* AtSize(OpenFont& open, int pixelSize);
  AtlasGlyph Rasterise(TTF_Font* font, char32_t codepoint);
  AtlasRun ShapeRun(SizedFont& sized, FontFace face, int pixelSize, const std::u32string& run);
  // Copies a coverage bitmap into a page; false (nothing to draw) when none has room.
  bool Upload(const std::uint8_t* alpha, int width, int height, AtlasGlyph& glyph);
  bool Place(int width, int height, int& page, int& x, int& y);
  void Clear();

  std::map<FontFace, std::filesystem::path> faceFiles_;
  // Fonts for the scripts the interface font lacks (Japanese, Korean, Chinese, Devanagari).
  std::map<FontFace, std::vector<std::filesystem::path>> fallbackFiles_;
  std::map<std::pair<FontFace, int>, SizedFont> fonts_;
  std::map<FontFace, OpenFont> faceFonts_;
  std::map<std::pair<FontFace, std::size_t>, OpenFont> fallbackFonts_;
  std::vector<Page> pages_;
  TextShaper shaper_;
  AtlasRun emptyRun_;
  bool ttfStarted_ = false;
  bool clearPending_ = false;
  int generation_ = 0;
  AtlasGlyph empty_;
};

}  // namespace engine
