/*
 * Turns a run of characters into numbered glyphs with pixel positions, and draws single glyphs by
 * those numbers into coverage bitmaps. Shaping and drawing both get their font through Open, which
 * keeps one face per font path and sets it to the size asked for. That size is shared state, so
 * each call must go through Open before touching the face.
 */
#include "platform/sdl/text_shaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>

#include "platform/core/log.h"

namespace engine {
namespace {

// SDL_ttf's light hinting, so shaped glyphs match the look of the glyphs it draws.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// Converts from 1/64 pixel units, with halves going away from zero: 96 is 1.5 pixels and gives 2,
// -96 gives -2.
int Pixels(hb_position_t fixed) {
  return static_cast<int>(std::lround(static_cast<double>(fixed) / 64.0));
}

}  // namespace

bool NeedsShaping(char32_t c) {
  return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) ||
         (c >= 0x1CD0 && c <= 0x1CFF) || c == 0x200C || c == 0x200D;
}

TextShaper::TextShaper() {
  if (FT_Init_FreeType(&library_) != 0) {
    // A null library makes Open return null, so shaping then gives empty runs and drawing returns
    // false.
    library_ = nullptr;
    Log::Error("cannot start FreeType; Devanagari texts are drawn letter by letter");
  }
}

TextShaper::~TextShaper() {
  // The order matters: each HarfBuzz font gives back its reference to the face first, then the
  // face is closed, and the library goes after all its faces.
  for (auto& [path, face] : faces_) {
    if (face.shaper) hb_font_destroy(face.shaper);
    if (face.face) FT_Done_Face(face.face);
  }
  if (library_) FT_Done_FreeType(library_);
}

TextShaper::Face* TextShaper::Open(const std::filesystem::path& font, int pixelSize) {
  if (!library_ || pixelSize <= 0) return nullptr;
  // A font that fails to open keeps its entry with a null face, so later calls give up at once
  // without trying the file or logging again.
  auto [it, fresh] = faces_.try_emplace(font);
  Face& face = it->second;
  if (fresh) {
    if (FT_New_Face(library_, font.c_str(), 0, &face.face) != 0) {
      face.face = nullptr;
      Log::Error("cannot open font " + font.string() + " for shaping");
    }
  }
  if (!face.face) return nullptr;
  if (face.pixelSize != pixelSize) {
    // SDL_ttf opens a font of size N at 72 dots per inch: N pixels to the em.
    if (FT_Set_Char_Size(face.face, 0, pixelSize * 64, 0, 0) != 0) return nullptr;
    // Noted only after the size was really set, so a failed change is tried again. HarfBuzz must
    // be told too, or it would go on shaping at the old size.
    face.pixelSize = pixelSize;
    if (face.shaper) hb_ft_font_changed(face.shaper);
  }
  if (!face.shaper) {
    face.shaper = hb_ft_font_create_referenced(face.face);
    hb_ft_font_set_load_flags(face.shaper, kLoadFlags);
  }
  return &face;
}

ShapedRun TextShaper::Shape(const std::filesystem::path& font, int pixelSize,
                            const std::u32string& run) {
  ShapedRun shaped;
  Face* face = Open(font, pixelSize);
  if (!face || run.empty()) return shaped;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()),
                      static_cast<int>(run.size()), 0, static_cast<int>(run.size()));
  // Set before the guess, which fills in only what is still unset, here the script and language.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face->shaper, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
  // The pen is kept in 1/64 pixels and rounded per glyph, so a long run does not drift.
  hb_position_t pen = 0;
  // With advances of 672 (10.5 pixels) the glyphs start at 0, 11 and 21; rounding each advance
  // first would put the third at 22.
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds the font's glyph number, no longer a character, and there may
    // be more or fewer glyphs than characters.
    shaped.glyphs.push_back(
        {info[i].codepoint, Pixels(pen + position[i].x_offset), Pixels(position[i].y_offset)});
    pen += position[i].x_advance;
  }
  shaped.advance = Pixels(pen);
  hb_buffer_destroy(buffer);
  return shaped;
}

bool TextShaper::Render(const std::filesystem::path& font, int pixelSize, std::uint32_t glyph,
                        GlyphBitmap& out) {
  Face* face = Open(font, pixelSize);
  if (!face) return false;
  if (FT_Load_Glyph(face->face, glyph, kLoadFlags) != 0 ||
      FT_Render_Glyph(face->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return false;
  const FT_Bitmap& bitmap = face->face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = face->face->glyph->bitmap_left;
  // FreeType counts the top upwards from the baseline and the bitmap's top counts down, so 20
  // becomes -20.
  out.top = -face->face->glyph->bitmap_top;
  out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  // Copied pixel by pixel because a FreeType row may be padded to its pitch, while alpha is packed
  // at exactly width bytes per row.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.alpha[static_cast<std::size_t>(y * out.width + x)] = bitmap.buffer[y * bitmap.pitch + x];
  return true;
}

}  // namespace engine
