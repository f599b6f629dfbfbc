/*
 * Decodes a JPEG file into BGR pixels through libjpeg, whose fatal errors come back as a longjmp
 * into Decode. The file, the decoder and the half-built picture belong to a Decoding in the
 * caller's frame, so its destructor releases them on success and on failure alike.
 */
#include "bridge/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "bridge/picture_files.h"

namespace {

// base must stay the first member: OnError gets a pointer to it and casts that to the whole
// ErrorManager.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

// Everything that must be released however decoding ends (kept out of the
// function that calls setjmp, so nothing there is clobbered by longjmp).
struct Decoding {
  std::FILE* file = nullptr;
  jpeg_decompress_struct info = {};
  ErrorManager errors = {};
  BgrImage out;
  // Works without jpeg_create_decompress too: info starts zeroed, and libjpeg's destroy call skips
  // an object that has no memory manager.
  ~Decoding() {
    jpeg_destroy_decompress(&info);
    if (file) std::fclose(file);
  }
};

bool Decode(Decoding& d, BgrImage& image) {
  d.info.err = jpeg_std_error(&d.errors.base);
  d.errors.base.error_exit = OnError;
  d.errors.base.output_message = OnMessage;
  // Returns 0 at first and 1 after OnError jumps; it must precede the libjpeg calls that can fail.
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.info);
  jpeg_stdio_src(&d.info, d.file);
  jpeg_read_header(&d.info, TRUE);
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
  const int width = int(d.info.output_width);
  const int height = int(d.info.output_height);
  if (d.info.output_components != 3 || width <= 0 || height <= 0) return false;
  BgrImage& out = d.out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * height * 3);
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = out.pixels.data() + size_t(d.info.output_scanline) * width * 3;
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  jpeg_finish_decompress(&d.info);
  for (size_t i = 0; i < out.pixels.size(); i += 3) std::swap(out.pixels[i], out.pixels[i + 2]);
  // The caller's image is assigned only here, so a failed decode leaves it as it was.
  image = std::move(out);
  return true;
}

}  // namespace

bool DecodeJpegFile(const std::filesystem::path& path, BgrImage& image) {
  Decoding d;
  d.file = OpenFile(path, "rb");
  if (!d.file) return false;
  return Decode(d, image);
}
