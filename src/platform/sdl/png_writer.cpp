/*
 * Saves RGBA8 pixels as a PNG through libpng's step-by-step writer and loads one through its
 * simplified png_image interface. WritePng checks the size, opens the file, builds row pointers
 * and calls WriteImage, the function libpng jumps back into when something fails. The libpng
 * message travels in a string that WritePng owns, and ends up in the caller's `error`.
 */
#include "platform/sdl/png_writer.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine {
namespace {

struct FileCloser {
  // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; this handler turns them into a message and a jump back.
void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  // The text is copied out before the jump, because control does not come back here afterwards.
  if (error) *error = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Kept apart so that no local of the caller lives across libpng's longjmp.
bool WriteImage(png_structp png, png_infop info, std::FILE* file, int width, int height,
                png_bytep* rows) {
  // setjmp gives 0 on the direct call and 1 when OnPngError jumps here, so it must come before the
  // first call that can fail.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba, std::string& error) {
  // The product is formed in size_t because int could overflow. A 2x3 picture needs exactly 24
  // bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "bad picture size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string pngError;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory for the PNG writer";
    return false;
  }
  // The rows point into `rgba` without copying: at width 2, row 1 starts at byte 8.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
        rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
  bool ok = WriteImage(png, info, file.get(), width, height, rows.data());
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the disk only now. This runs before the close, whose result
  // FileCloser drops.
  if (ok && std::fflush(file.get()) != 0) {
    pngError = std::strerror(errno);
    ok = false;
  }
  file.reset();
  if (!ok) {
    error = "cannot write " + path.string() + ": " + pngError;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  return ok;
}

bool ReadPng(const std::filesystem::path& path, int& width, int& height,
             std::vector<std::uint8_t>& rgba, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read " + path.string() + ": " + image.message;
    return false;
  }
  // The format is set before PNG_IMAGE_SIZE, which derives the byte count from it: four bytes per
  // pixel here.
  image.format = PNG_FORMAT_RGBA;
  rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    error = "cannot read " + path.string() + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

}  // namespace engine
