/*
 * Finds the interface fonts, draws glyphs on demand and packs them into one-channel texture pages.
 * A request goes through Font, which keeps the caches for one face and size; Glyph serves single
 * characters and Run serves whole shaped strings, and both put their bitmaps into the pages
 * through Upload and Place. One open font per face or fallback is shared by the sizes and switched
 * by AtSize. When the pages are full, Place only marks the atlas for clearing, and the next
 * BeginFrame empties it.
 */
#include "platform/sdl/font_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <system_error>

#include "platform/core/log.h"

namespace engine {
namespace {

const char* FaceFileName(FontFace face) {
  return face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// The system's Noto fonts (fonts-noto-cjk, fonts-noto-core) that hold the characters of the
// game's languages beyond the interface font's.
std::vector<std::filesystem::path> FallbackFontFiles(FontFace face) {
  const bool bold = face == FontFace::Bold;
  const std::filesystem::path candidates[] = {
      bold ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
           : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      bold ? "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"
           : "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
  };
  std::vector<std::filesystem::path> found;
  for (const auto& candidate : candidates) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // The position in the returned list later identifies the fallback font.
    if (std::filesystem::is_regular_file(candidate, ec)) found.push_back(candidate);
  }
  return found;
}

}  // namespace

// Returns the first match, so the assets folder wins over the system's folders.
std::optional<std::filesystem::path> FindFontFile(FontFace face) {
  std::vector<std::filesystem::path> folders = {DR_ASSETS_FONT_DIR};
  if (std::string_view(DR_SYSTEM_FONT_FILE).size() > 0)
    folders.push_back(std::filesystem::path(DR_SYSTEM_FONT_FILE).parent_path());
  for (const char* f :
       {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"})
    folders.emplace_back(f);
  for (const auto& folder : folders) {
    std::error_code ec;
    auto candidate = folder / FaceFileName(face);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

// Each early return leaves faceFiles_ empty and is logged once here, not at each text drawn.
FontAtlas::FontAtlas() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError() +
               "; texts are not drawn");
    return;
  }
  ttfStarted_ = true;
  auto regular = FindFontFile(FontFace::Regular);
  if (!regular) {
    Log::Error(
        "no interface font found (DejaVuSans.ttf in assets/fonts or the system's "
        "fonts-dejavu-core); texts are not drawn");
    return;
  }
  faceFiles_[FontFace::Regular] = *regular;
  // Without a bold file, bold text is drawn with the regular one.
  faceFiles_[FontFace::Bold] = FindFontFile(FontFace::Bold).value_or(*regular);
  fallbackFiles_[FontFace::Regular] = FallbackFontFiles(FontFace::Regular);
  fallbackFiles_[FontFace::Bold] = FallbackFontFiles(FontFace::Bold);
}

// The fonts must be closed before TTF_Quit, so Clear comes first.
FontAtlas::~FontAtlas() {
  Clear();
  if (ttfStarted_) TTF_Quit();
}

// Drops the open fonts, caches and textures but keeps the file lists, so everything is made again
// on demand. Glyph and run references handed out before are invalid afterwards; the rising
// generation_ marks that change.
void FontAtlas::Clear() {
  for (auto& [face, open] : faceFonts_)
    if (open.font) TTF_CloseFont(open.font);
  for (auto& [key, open] : fallbackFonts_)
    if (open.font) TTF_CloseFont(open.font);
  faceFonts_.clear();
  fallbackFonts_.clear();
  fonts_.clear();
  for (auto& page : pages_) glDeleteTextures(1, &page.texture);
  pages_.clear();
  clearPending_ = false;
  ++generation_;
}

// Clearing waits for the start of a frame so that glyphs already handed out in the running frame
// keep their textures.
void FontAtlas::BeginFrame() {
  if (clearPending_) Clear();
}

FontAtlas::SizedFont* FontAtlas::Font(FontFace face, int pixelSize) {
  if (!available()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto key = std::make_pair(face, pixelSize);
  auto it = fonts_.find(key);
  // A size whose font failed stays in the map as not usable, so it is turned away here without
  // another attempt until the next Clear.
  if (it != fonts_.end()) return it->second.usable ? &it->second : nullptr;
  SizedFont& sized = fonts_[key];
  sized.face = face;
  sized.pixelSize = pixelSize;
  TTF_Font* font = FaceFont(sized);
  if (!font) return nullptr;
  sized.metrics = {TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
  sized.usable = true;
  return &sized;
}

// Brings the shared font to the wanted size, and skips the call when it already has it. After a
// failure the size is recorded as 0, which matches no request, so the next call sets it again.
TTF_Font* FontAtlas::AtSize(OpenFont& open, int pixelSize) {
  if (!open.font) return nullptr;
  if (open.size != pixelSize) {
    if (TTF_SetFontSize(open.font, pixelSize) != 0) {
      open.size = 0;
      return nullptr;
    }
    open.size = pixelSize;
  }
  return open.font;
}

TTF_Font* FontAtlas::FaceFont(const SizedFont& sized) {
  OpenFont& open = faceFonts_[sized.face];
  // tried is set whether or not the file opens, so a broken font is logged once and not opened
  // again for each glyph.
  if (!open.tried) {
    open.tried = true;
    const std::filesystem::path& file = faceFiles_[sized.face];
    open.font = TTF_OpenFont(file.c_str(), sized.pixelSize);
    if (!open.font) {
      Log::Error("cannot open font " + file.string() + ": " + TTF_GetError());
      return nullptr;
    }
    open.size = sized.pixelSize;
    TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(open.font, 1);
  }
  return AtSize(open, sized.pixelSize);
}

FontMetrics FontAtlas::Metrics(FontFace face, int pixelSize) {
  SizedFont* sized = Font(face, pixelSize);
  if (!sized) return {};
  return sized->metrics;
}

int FontAtlas::Kerning(FontFace face, int pixelSize, char32_t left, char32_t right) {
  SizedFont* sized = Font(face, pixelSize);
  if (!sized) return 0;
  // Kept per size so laying out a changing text does not switch the shared font's size.
  auto [entry, fresh] = sized->kerning.try_emplace({left, right}, 0);
  // The pair is already stored with 0, so it stays at 0 if the font cannot be had.
  if (fresh)
    if (TTF_Font* font = FaceFont(*sized))
      entry->second = TTF_GetFontKerningSizeGlyphs32(font, left, right);
  return entry->second;
}

// Looks in the cache, then in the face itself, then in the fallbacks in order, then for the
// replacement character U+FFFD. The result is cached under the requested codepoint, so the search
// runs once per character and size.
const AtlasGlyph& FontAtlas::Glyph(FontFace face, int pixelSize, char32_t codepoint) {
  SizedFont* sized = Font(face, pixelSize);
  if (!sized) return empty_;
  auto it = sized->glyphs.find(codepoint);
  if (it != sized->glyphs.end()) return it->second;
  TTF_Font* font = FaceFont(*sized);
  if (!font) return empty_;
  if (!TTF_GlyphIsProvided32(font, codepoint)) {
    // Another script's character is drawn with the first fallback font that has it.
    for (std::size_t i = 0; i < fallbackFiles_[face].size(); ++i) {
      TTF_Font* fallback = Fallback(*sized, i);
      if (fallback && TTF_GlyphIsProvided32(fallback, codepoint))
        return sized->glyphs[codepoint] = Rasterise(fallback, codepoint);
    }
    // Missing characters show as the font's replacement box rather than vanishing.
    if (codepoint != 0xFFFD && TTF_GlyphIsProvided32(font, 0xFFFD))
      return sized->glyphs[codepoint] = Glyph(face, pixelSize, 0xFFFD);
  }
  // Reached when the face has the character, or when neither a fallback nor U+FFFD can stand in
  // for it.
  return sized->glyphs[codepoint] = Rasterise(font, codepoint);
}

// Opens a fallback at its first use. A failure is not logged; callers just go on to the next font.
TTF_Font* FontAtlas::Fallback(const SizedFont& sized, std::size_t index) {
  OpenFont& open = fallbackFonts_[{sized.face, index}];
  if (!open.tried) {
    open.tried = true;
    open.font = TTF_OpenFont(fallbackFiles_[sized.face][index].c_str(), sized.pixelSize);
    if (!open.font) return nullptr;
    open.size = sized.pixelSize;
    TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
  }
  return AtSize(open, sized.pixelSize);
}

// Caches whole runs by their text, because shaping depends on neighbouring letters and cannot be
// put together from single glyphs.
const AtlasRun& FontAtlas::Run(FontFace face, int pixelSize, const std::u32string& run) {
  SizedFont* sized = Font(face, pixelSize);
  if (!sized) return emptyRun_;
  auto it = sized->runs.find(run);
  if (it != sized->runs.end()) return it->second;
  // Font clamps only its own copy of the size, so the same clamp is repeated for the shaper.
  return sized->runs[run] =
             ShapeRun(*sized, face, std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize), run);
}

AtlasRun FontAtlas::ShapeRun(SizedFont& sized, FontFace face, int pixelSize,
                             const std::u32string& run) {
  // The font that has the run's first letter (the joiners steer shaping but belong to no font).
  auto letter =
      std::find_if(run.begin(), run.end(), [](char32_t c) { return c != 0x200C && c != 0x200D; });
  // source numbers the font: 0 is the face itself, i + 1 is fallback i, and one past the last
  // means none. With two fallbacks the second is 2 and none is 3, which fails the check before
  // shaping.
  std::size_t source = 0;
  std::filesystem::path file = faceFiles_[face];
  TTF_Font* font = FaceFont(sized);
  if (letter != run.end() && font && !TTF_GlyphIsProvided32(font, *letter)) {
    source = fallbackFiles_[face].size() + 1;
    for (std::size_t i = 0; i < fallbackFiles_[face].size(); ++i) {
      TTF_Font* fallback = Fallback(sized, i);
      if (fallback && TTF_GlyphIsProvided32(fallback, *letter)) {
        source = i + 1;
        file = fallbackFiles_[face][i];
        break;
      }
    }
  }
  AtlasRun out;
  ShapedRun shaped;
  if (source <= fallbackFiles_[face].size()) shaped = shaper_.Shape(file, pixelSize, run);
  if (shaped.glyphs.empty()) {
    // No font has the script, or it cannot be shaped: letter by letter, boxes where missing.
    for (char32_t c : run) {
      // A copy, so the position in this run does not reach the cached glyph. Advances of 10 and 12
      // put the letters at 0 and 10 and make the run 22 wide.
      AtlasGlyph g = Glyph(face, pixelSize, c);
      g.offsetX += out.advance;
      out.advance += g.advance;
      out.glyphs.push_back(g);
    }
    return out;
  }
  for (const ShapedGlyph& s : shaped.glyphs) {
    // Glyph indices count within one font, so the key includes the source. The entry exists before
    // rendering, so a glyph without ink, such as a space, is not rendered again for each run.
    auto [entry, fresh] = sized.numbered.try_emplace({source, s.index});
    if (fresh) {
      GlyphBitmap bitmap;
      if (shaper_.Render(file, pixelSize, s.index, bitmap) && bitmap.width > 0 &&
          bitmap.height > 0 &&
          Upload(bitmap.alpha.data(), bitmap.width, bitmap.height, entry->second)) {
        entry->second.offsetX = bitmap.left;
        entry->second.offsetY = bitmap.top;
      }
    }
    AtlasGlyph g = entry->second;
    g.offsetX += s.x;
    // The shaper's y counts up while offsetY counts down from the baseline, hence the subtraction.
    g.offsetY -= s.y;
    // The position is already in the offsets; the width of the run stands in out.advance.
    g.advance = 0;
    out.glyphs.push_back(g);
  }
  out.advance = shaped.advance;
  return out;
}

// Fills in the glyph's place and size only on success; offsets and advance are left to the caller.
bool FontAtlas::Upload(const std::uint8_t* alpha, int width, int height, AtlasGlyph& glyph) {
  int page = 0, px = 0, py = 0;
  if (!Place(width, height, page, px, py)) return false;
  glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(page)].texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, width, height, GL_RED, GL_UNSIGNED_BYTE, alpha);
  glyph.page = page;
  glyph.x = px;
  glyph.y = py;
  glyph.width = width;
  glyph.height = height;
  return true;
}

// Yields an empty glyph when the metrics fail, and one with only its advance when there is no
// bitmap or no ink, so a space still moves the pen.
AtlasGlyph FontAtlas::Rasterise(TTF_Font* font, char32_t codepoint) {
  AtlasGlyph glyph;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
  glyph.advance = advance;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return glyph;
  // The fixed format puts alpha in the top byte of each 32-bit pixel, which alphaAt relies on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return glyph;
  SDL_LockSurface(surface);
  // Crop the bitmap to its ink so the atlas holds no empty rows.
  int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
  auto alphaAt = [surface](int x, int y) {
    // pitch is the row length in bytes and may exceed four times the width, so rows are stepped in
    // bytes before the cast.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
  };
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // x1 is still -1 when no pixel had ink. Ink in columns 2 to 7 gives a width of 6; a first inked
  // row of 5 with an ascent of 20 gives offsetY -15, thus 15 pixels above the baseline.
  if (x1 >= x0) {
    glyph.width = x1 - x0 + 1;
    glyph.height = y1 - y0 + 1;
    // The rendered surface starts at the pen (or at the ink when it reaches left of the pen) and
    // its top row is the font's ascent above the baseline.
    glyph.offsetX = x0 + std::min(0, minx);
    glyph.offsetY = y0 - TTF_FontAscent(font);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(glyph.width * glyph.height));
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        alpha[static_cast<std::size_t>(y * glyph.width + x)] = alphaAt(x0 + x, y0 + y);
    Upload(alpha.data(), glyph.width, glyph.height, glyph);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return glyph;
}

// Packs bitmaps left to right on shelves, with one free texel after each so that linear filtering
// does not pick up a neighbour. On a fresh page a 10x14 glyph goes to (0, 0) and an 8x12 one to
// (11, 0); the shelf is then 14 high, and the next starts at y 15.
bool FontAtlas::Place(int width, int height, int& page, int& x, int& y) {
  constexpr int pad = 1;
  // Refuses what could not fit even an empty page; this also guarantees that the retry on a fresh
  // page succeeds.
  if (width + pad > kPageSize || height + pad > kPageSize) return false;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Page& p = pages_[i];
    if (p.shelfX + width + pad > kPageSize) {
      p.shelfY += p.shelfHeight + pad;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + height + pad <= kPageSize) {
      page = static_cast<int>(i);
      x = p.shelfX;
      y = p.shelfY;
      p.shelfX += width + pad;
      p.shelfHeight = std::max(p.shelfHeight, height);
      return true;
    }
  }
  // The bitmap finds no place in this frame, but the existing pages stay intact until BeginFrame
  // clears them.
  if (static_cast<int>(pages_.size()) >= kMaxPages) {
    clearPending_ = true;
    return false;
  }
  Page fresh;
  glGenTextures(1, &fresh.texture);
  glBindTexture(GL_TEXTURE_2D, fresh.texture);
  // Texture memory starts undefined, so zeros make the gaps between glyphs transparent.
  std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kPageSize * kPageSize), 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pages_.push_back(fresh);
  // The new page is empty and the size was checked above, so this call goes no deeper.
  return Place(width, height, page, x, y);
}

}  // namespace engine
