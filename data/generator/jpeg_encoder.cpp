#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "data/generator/encoders.h"

namespace pictures {
namespace {

// "Exif\0\0", then a little-endian TIFF header and one directory with a single
// entry, Orientation = 1 (rows top to bottom, columns left to right).
const unsigned char kExifBlock[] = {'E',  'x',  'i',  'f', 0, 0,        //
                                    'I',  'I',  0x2A, 0,   8, 0, 0, 0,  // TIFF header, first directory at 8
                                    1,    0,                            // one entry
                                    0x12, 0x01, 3,    0,   1, 0, 0, 0,
                                    1,    0,    0,    0,   // Orientation, SHORT, count 1, value 1
                                    0,    0,    0,    0};  // no further directory

}  // namespace

Bytes EncodeJpeg(const Canvas& canvas, int quality, bool exif) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = canvas.Width();
  cinfo.image_height = canvas.Height();
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);  // writes SOI and the JFIF APP0
  if (exif) jpeg_write_marker(&cinfo, JPEG_APP0 + 1, kExifBlock, sizeof kExifBlock);
  std::vector<unsigned char> rgba = ToRgba8(canvas), row(canvas.Width() * 3);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = rgba[(y * canvas.Width() + x) * 4 + c];
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace pictures
