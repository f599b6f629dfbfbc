#include "picture/jpeg_converter.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "picture/picture_files.h"

namespace {

constexpr size_t kReadBufferSize = 1 << 16;

// libpng reports errors by jumping back to the setjmp in ReadPngPixels.
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

struct PngReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// What a failed decoding left is no picture (its memory stays for the next).
void ForgetPicture(BgrImage& image) {
  image.width = image.height = 0;
  image.pixels.clear();
}

// Where libpng reads a PNG held in memory from.
struct PngBytes {
  const uint8_t* next;
  size_t left;
};
void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  PngBytes* source = static_cast<PngBytes*>(png_get_io_ptr(png));
  if (count > source->left) png_error(png, "cut short");
  std::memcpy(out, source->next, count);
  source->next += count;
  source->left -= count;
}

// Reads the rest of a PNG whose 8-byte signature has been consumed: from
// `file`, or else from `bytes`. libpng may jump back into this frame: its
// objects with destructors all exist before the setjmp and are only resized
// after it.
bool ReadPngPixels(std::FILE* file, PngBytes* bytes, BgrImage& image, bool* tooLarge) {
  PngReadState state;
  std::vector<png_bytep> rows;
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!state.png) return false;
  state.info = png_create_info_struct(state.png);
  if (!state.info) return false;
  png_structp png = state.png;
  png_infop info = state.info;
  if (setjmp(png_jmpbuf(png))) return false;

  if (file) png_init_io(png, file);
  else png_set_read_fn(png, bytes, ReadPngBytes);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  // refused before anything is allocated for it
  if (uint64_t(width) * height > kMaxPicturePixels) {
    if (tooLarge) *tooLarge = true;
    png_error(png, "picture too large");
  }

  png_set_expand(png);  // palette → RGB, grey below 8 bits → 8 bits, tRNS → alpha
  png_set_strip_16(png);
  if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_color_16 white{};
    white.red = white.green = white.blue = white.gray = 255;
    png_set_background_fixed(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
  }
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 3) png_error(png, "unexpected row layout");

  const size_t rowBytes = size_t(width) * 3;
  if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
    // row by row straight into the picture. Memory of a picture of the same
    // size (the screen before) is simply written over; new memory is zeroed a
    // row at a time while that row is in the cache, never the whole buffer twice
    const size_t total = rowBytes * height;
    const bool sameSize = image.pixels.size() == total;
    if (!sameSize) {
      image.pixels.clear();
      image.pixels.reserve(total);
    }
    for (png_uint_32 y = 0; y < height; ++y) {
      if (!sameSize) image.pixels.resize(image.pixels.size() + rowBytes);
      png_read_row(png, image.pixels.data() + size_t(y) * rowBytes, nullptr);
    }
  } else {
    // the passes of an interlaced picture fill every row several times
    image.pixels.resize(rowBytes * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.pixels.data() + size_t(y) * rowBytes;
    png_read_image(png, rows.data());
  }
  image.width = int(width);
  image.height = int(height);
  return true;
}

bool ReadRest(std::FILE* file, std::vector<uint8_t>& bytes) {
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  return !std::ferror(file);
}

// Decodes a PNG file, or a 24-bit BMP file when `acceptBmp`, recognised by
// their first bytes. A ConvertResult: done, source missing or undecodable.
int DecodePictureFile(const std::filesystem::path& path, BgrImage& image, bool acceptBmp,
                      bool* tooLarge = nullptr) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return kConvertSourceMissing;
  // libpng reads a chunk at a time (a few KiB): a large buffer turns the
  // hundreds of reads of a phone's screen into a few dozen
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kReadBufferSize]);
  if (buffer) std::setvbuf(file, buffer.get(), _IOFBF, kReadBufferSize);
  uint8_t head[8];
  const size_t got = std::fread(head, 1, sizeof head, file);
  // decoded straight into the caller's picture: its memory (an earlier
  // screen's) is used again
  bool ok = false;
  try {
    if (got == sizeof head && png_sig_cmp(head, 0, sizeof head) == 0) {
      ok = ReadPngPixels(file, nullptr, image, tooLarge);
    } else if (acceptBmp && got >= 2 && head[0] == 'B' && head[1] == 'M') {
      std::vector<uint8_t> bytes(head, head + got);
      ok = ReadRest(file, bytes) && DecodeBmp24(bytes, image);
    }
  } catch (const std::bad_alloc&) {  // a picture too large for this process
    ok = false;
    if (tooLarge) *tooLarge = true;
  }
  std::fclose(file);
  if (!ok) {
    ForgetPicture(image);
    return kConvertSourceUndecodable;
  }
  return kConvertDone;
}

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}
void JpegQuiet(j_common_ptr) {}

}  // namespace

bool DecodePngFile(const std::filesystem::path& path, BgrImage& image, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  return DecodePictureFile(path, image, false, tooLarge) == kConvertDone;
}

bool DecodePngBytes(const std::vector<uint8_t>& bytes, BgrImage& image, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  bool ok = false;
  if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
    PngBytes source = {bytes.data() + 8, bytes.size() - 8};
    try {
      ok = ReadPngPixels(nullptr, &source, image, tooLarge);
    } catch (const std::bad_alloc&) {  // a picture too large for this process
      ok = false;
      if (tooLarge) *tooLarge = true;
    }
  }
  if (!ok) ForgetPicture(image);
  return ok;
}

bool CheckPngBytes(std::vector<uint8_t>&& bytes, CheckedPng& out, bool* tooLarge) {
  out = CheckedPng();
  BgrImage pixels;
  if (!DecodePngBytes(bytes, pixels, tooLarge)) return false;
  out.width = pixels.width;
  out.height = pixels.height;
  out.bytes = std::move(bytes);
  return true;
}

bool EncodeJpeg(const BgrImage& image, std::FILE* out, int quality, bool greyscale, bool optimizeCoding,
                int smoothing) {
  if (!HasWholePixels(image)) return false;
  std::vector<JSAMPROW> rows(image.height);
  for (int y = 0; y < image.height; ++y)
    rows[y] = const_cast<JSAMPROW>(image.pixels.data() + size_t(y) * image.width * 3);
  // libjpeg may jump back here: everything with a destructor exists already.
  jpeg_compress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  errors.manager.output_message = JpegQuiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = JDIMENSION(image.width);
  cinfo.image_height = JDIMENSION(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  if (greyscale) jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
  jpeg_set_quality(&cinfo, quality, TRUE);  // baseline tables
  cinfo.optimize_coding = optimizeCoding ? TRUE : FALSE;
  cinfo.smoothing_factor = smoothing;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height)
    jpeg_write_scanlines(&cinfo, rows.data() + cinfo.next_scanline, cinfo.image_height - cinfo.next_scanline);
  jpeg_finish_compress(&cinfo);  // flushes the file and reports a failed write
  jpeg_destroy_compress(&cinfo);
  return true;
}

int ConvertPictureToJpeg(const std::filesystem::path& source, const std::filesystem::path& target,
                         int greyscale, int quality, int optimizeCoding, int smoothing) {
  if (quality < 1 || quality > 100 || smoothing < 0 || smoothing > 100) return kConvertBadArguments;
  BgrImage image;
  const int decoded = DecodePictureFile(source, image, true);
  if (decoded != kConvertDone) return decoded;
  const bool written = ReplaceFileWith(target, [&](std::FILE* out) {
    return EncodeJpeg(image, out, quality, greyscale != 0, optimizeCoding != 0, smoothing);
  });
  return written ? kConvertDone : kConvertWriteFailed;
}
