/*
 * Writes PNG files from RGBA pixels and reads JPEG files back as BGR pixels, along with small
 * helpers for raw bytes and temporary folders. The writer lays out its samples in memory first and
 * then passes row pointers to libpng; the reader loads the whole file, scans its markers and
 * decodes from that memory. Both libraries report fatal errors by a long jump, which the writer
 * turns into an exception and the reader into a result whose ok is false.
 */
#include "tests/picture/png_fixtures.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

#include "picture/picture_files.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The manager must stay the first member: libjpeg keeps only a pointer to it, and JpegErrorExit
// casts that pointer back to reach the jump buffer.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// The first frame marker of a JPEG file (0xC0 for baseline), 0 when none.
int FrameMarker(const std::vector<uint8_t>& bytes) {
  size_t at = 2;
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
    const int marker = bytes[at + 1];
    // C4, C8 and CC lie inside the frame marker range but do not start a frame, so the scan steps
    // over them.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return marker;
    // The big-endian length counts its own two bytes but not the marker's: a segment at 2 with
    // length 16 puts the next marker at 20.
    at += 2 + (size_t(bytes[at + 2]) << 8 | bytes[at + 3]);
  }
  return 0;
}

}  // namespace

void WriteFixturePng(const fs::path& path, int width, int height, const std::vector<Rgba>& pixels,
                     const PngLayout& layout) {
  const bool palette = layout.colorType == PNG_COLOR_TYPE_PALETTE;
  const bool color = layout.colorType & PNG_COLOR_MASK_COLOR;
  const bool alpha = layout.colorType & PNG_COLOR_MASK_ALPHA;
  // The palette type also has the colour bit set, so it is tested first; its one channel is the
  // index.
  const int channels = palette ? 1 : (color ? 3 : 1) + (alpha ? 1 : 0);
  const int bytesPerSample = layout.bitDepth == 16 ? 2 : 1;
  std::vector<png_color> colors;
  std::vector<png_byte> alphas;
  std::vector<uint8_t> data(size_t(width) * height * channels * bytesPerSample);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Rgba& p = pixels[i];
    if (palette) {
      size_t index = 0;
      while (index < colors.size() && !(colors[index].red == p.r && colors[index].green == p.g &&
                                        colors[index].blue == p.b && alphas[index] == p.a))
        ++index;
      if (index == colors.size()) {
        colors.push_back({p.r, p.g, p.b});
        alphas.push_back(p.a);
      }
      data[i] = uint8_t(index);
      continue;
    }
    const uint8_t samples[4] = {p.r, p.g, p.b, p.a};
    std::vector<uint8_t> chosen;
    if (color) chosen.assign(samples, samples + 3);
    else chosen.push_back(p.r);
    if (alpha) chosen.push_back(p.a);
    // At 16 bits the sample fills both bytes, so 0x80 becomes 0x8080 whatever the byte order.
    for (int c = 0; c < channels; ++c)
      for (int b = 0; b < bytesPerSample; ++b) data[(i * channels + c) * bytesPerSample + b] = chosen[c];
  }
  // Indices past 255 have wrapped in the cast above, but this throws before the file is opened.
  if (palette && colors.size() > (size_t(1) << layout.bitDepth)) throw std::runtime_error("too many colours");
  if (palette && layout.bitDepth < 8) {  // pack the indices
    const int perByte = 8 / layout.bitDepth;
    // Each row starts on a new byte, with the leftmost pixel in the high bits. At 4 bits and width
    // 3 the stride is 2: pixels 0 and 1 share the first byte with shifts 4 and 0, and pixel 2
    // takes the high half of the second.
    const size_t stride = (size_t(width) + perByte - 1) / perByte;
    std::vector<uint8_t> packed(stride * height, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        packed[y * stride + x / perByte] |=
            uint8_t(data[size_t(y) * width + x] << (8 - layout.bitDepth * (1 + x % perByte)));
    data = packed;
  }
  const size_t stride = data.size() / height;

  std::FILE* out = OpenFile(path, "wb");
  if (!out) throw std::runtime_error("cannot write fixture");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = data.data() + y * stride;
  // Errors in the calls below land here, so the struct and the file are released before the throw.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    throw std::runtime_error("libpng failed");
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, width, height, layout.bitDepth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (palette) {
    png_set_PLTE(png, info, colors.data(), int(colors.size()));
    // Palette entries beyond the end of tRNS count as opaque, so trailing 255s are dropped: alphas
    // 255, 0, 255 store two entries, and a fully opaque palette gets no chunk.
    size_t lastSeeThrough = alphas.size();
    while (lastSeeThrough > 0 && alphas[lastSeeThrough - 1] == 255) --lastSeeThrough;
    if (lastSeeThrough > 0) png_set_tRNS(png, info, alphas.data(), int(lastSeeThrough), nullptr);
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

DecodedJpeg ReadJpegFile(const fs::path& path) {
  DecodedJpeg result;
  const std::vector<uint8_t> bytes = ReadBytes(path);
  // A file that cannot be opened reads as empty and also ends here, with ok still false.
  if (bytes.size() < 4) return result;
  result.baseline = FrameMarker(bytes) == 0xC0;
  std::vector<uint8_t> row;
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  // The jump target must be set before the first libjpeg call that can fail. After a jump the
  // image may be partly filled, so ok decides.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    result.ok = false;
    return result;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  result.components = cinfo.num_components;
  result.jfif = cinfo.saw_JFIF_marker;
  // Reading the header sets a default output space, so this has to come after it and before
  // decompression starts.
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  result.image.width = int(cinfo.output_width);
  result.image.height = int(cinfo.output_height);
  result.image.pixels.resize(size_t(cinfo.output_width) * cinfo.output_height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW line = result.image.pixels.data() + size_t(cinfo.output_scanline) * cinfo.output_width * 3;
    jpeg_read_scanlines(&cinfo, &line, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  result.ok = true;
  return result;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

fs::path MakeTestFolder(const std::string& name) {
  std::random_device random;
  const fs::path folder = fs::temp_directory_path() /
                          fs::u8path(u8"qelvo 截图 " + name + " " + std::to_string(random()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}
