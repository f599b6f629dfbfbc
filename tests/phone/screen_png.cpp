/*
 * Draws the four-coloured test picture and turns a picture into PNG bytes in memory through
 * libpng. The encoder reports failure by exception, after freeing libpng's structures.
 */
#include "screen_png.h"

#include <png.h>

#include <stdexcept>

namespace phone {

RgbPicture MakeQuadrantScreen(unsigned width, unsigned height) {
  RgbPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      // Integer division gives the extra column or row of an odd size to the right or bottom: at
      // width 5 the split is at 2, so two columns are left and three right.
      bool right = x >= width / 2, bottom = y >= height / 2;
      uint32_t colour = bottom ? (right ? kBottomRightColour : kBottomLeftColour)
                               : (right ? kTopRightColour : kTopLeftColour);
      uint8_t* p = &picture.rgb[(size_t(y) * width + x) * 3];
      p[0] = colour >> 16;
      p[1] = (colour >> 8) & 0xFF;
      p[2] = colour & 0xFF;
    }
  }
  return picture;
}

namespace {
// The io pointer is the output string that EncodePng registers with png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// The string holds no buffered data, so there is nothing to flush.
void NoFlush(png_structp) {}
}  // namespace

std::string EncodePng(const RgbPicture& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng: out of memory");
  }
  std::string out;
  // libpng reports an error by jumping back here with a nonzero value, so this must be set before
  // the first call that can fail in writing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: cannot encode the picture");
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (unsigned y = 0; y < picture.height; ++y)
    png_write_row(png, const_cast<png_bytep>(&picture.rgb[size_t(y) * picture.width * 3]));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace phone
