/*
 * Compresses a canvas into an in-memory PNG through libpng's write callback.
 */
#include <png.h>

#include "data/generator/encoders.h"

namespace pictures {
namespace {

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  // The io pointer is the `out` vector that EncodePng hands to png_set_write_fn.
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

}  // namespace

Bytes EncodePng(const Canvas& canvas) {
  Bytes out;
  std::vector<unsigned char> pixels = ToRgba8(canvas);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back here, so a failure in a later call frees both structs
  // and returns no bytes. A null png leaves info null, and the test then stops before png_jmpbuf.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendToBytes, nullptr);
  png_set_IHDR(png, info, canvas.Width(), canvas.Height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < canvas.Height(); ++y) png_write_row(png, &pixels[y * canvas.Width() * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace pictures
