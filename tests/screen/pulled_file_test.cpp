// How large a pulled screen file may be before it is refused unread.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "screen/pulled_file.h"

namespace {

TEST(PulledFile, AFileLargerThanA32MegapixelPngCanBeIsRefused) {
  // 32,000,000 pixels one pixel wide, 8-bit RGBA stored: 160,000,000 bytes of
  // rows with their filter bytes, in 156,250 stored blocks and 157,013 IDAT
  // chunks (of 1 KiB at the least), and 1 MiB for ancillary chunks
  constexpr uint64_t kBound = 163'714'033;
  const struct {
    uint64_t bytes;
    bool refused;
  } cases[] = {
      {1, false},
      {1080ull * 2400 * 4 + 2400, false},  // a phone's screen, stored
      {kBound - 1, false},
      {kBound, false},
      {kBound + 1, true},
      {256ull << 20, true},
      {300ull << 20, true},
      {uint64_t(1) << 40, true},
  };
  for (const auto& c : cases) EXPECT_EQ(PulledFileTooLarge(c.bytes), c.refused) << c.bytes << " bytes";
}

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  file->insert(file->end(), data, data + length);
}
void Flush(png_structp) {}

// An 8-bit RGBA PNG stored uncompressed by libpng, as large as one can be.
std::vector<uint8_t> StoredPng(uint32_t width, uint32_t height, bool interlaced) {
  std::vector<uint8_t> file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &file, Append, Flush);
  png_set_compression_level(png, 0);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(width) * 4);
  for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 37);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}

TEST(PulledFile, StoredPngsFitTheirBound) {
  const struct {
    uint32_t width, height;
    bool interlaced;
  } shapes[] = {
      {1, 200'000, false},  // a filter byte for every pixel
      {1, 200'000, true},
      {200'000, 1, false},
      {1080, 240, false},
      {333, 777, true},
  };
  for (const auto& s : shapes) {
    const std::vector<uint8_t> file = StoredPng(s.width, s.height, s.interlaced);
    const uint64_t pixels = uint64_t(s.width) * s.height;
    ASSERT_GT(file.size(), pixels * 4) << s.width << " x " << s.height << ": not stored";
    EXPECT_LE(file.size(), StoredPngBytesAtMost(pixels)) << s.width << " x " << s.height;
  }
}

}  // namespace
