// The committed picture files in data/ against the generator and against the
// formats the skin decodes them with.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>  // before jpeglib.h, which needs FILE and size_t
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "data/generator/pictures.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector and no error.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes DataFile(const std::string& name) { return ReadFile(std::string(QELVO_DATA_DIR) + "/" + name); }

// Little-endian, as BMP and ICO fields are: the bytes 28 00 give 40. The caller makes sure that
// the bytes exist, as nothing is checked here.
uint32_t Le16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t Le32(const Bytes& b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

TEST(PictureGenerator, WritesExactlyTheCommittedFiles) {
  char folder[] = "/tmp/qelvo-pictures-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so the folder's name is a writable array and not
  // a pointer to a literal.
  ASSERT_NE(mkdtemp(folder), nullptr);
  ASSERT_TRUE(pictures::WritePictureFiles(folder));
  const char* names[] = {"sprite_sheet.png", "control_strip.bmp", "tab_icon.ico",   "program_icon.ico",
                         "background1.jpg",  "background2.jpg",   "background3.jpg"};
  for (const char* name : names) {
    std::string made = std::string(folder) + "/" + name;
    Bytes committed = DataFile(name);
    // Two missing files would both read as empty and compare equal, so the committed one must have
    // content.
    EXPECT_FALSE(committed.empty()) << name;
    // Compared inside EXPECT_TRUE so that a difference prints the message below and not both
    // files' bytes.
    EXPECT_TRUE(ReadFile(made) == committed)
        << name << " differs from data/; regenerate with qelvo_make_pictures";
    // Each made file is removed as soon as it is compared, because rmdir below only removes an
    // empty folder.
    std::remove(made.c_str());
  }
  rmdir(folder);
}

// ---- sprite sheet ----

struct Png {
  png_uint_32 width = 0, height = 0;
  int colourType = -1, interlace = -1, bitDepth = 0;
  // Four bytes a pixel, rows from the top without padding. It stays empty unless the file is 8-bit
  // RGBA, so tests check it before they call At, which has no bounds check.
  Bytes rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(y * width + x) * 4]; }
};

// Reads with libpng's low-level calls and sets no transformations, so the header fields and pixels
// are those stored in the file. Data that is refused or breaks off gives a blank Png, whose
// colourType is -1.
Png DecodePng(const Bytes& file) {
  Png out;
  png_image probe{};  // only to refuse non-PNG data early
  probe.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&probe, file.data(), file.size())) return out;
  png_image_free(&probe);
  struct Reader {
    const Bytes* data;
    size_t at;
  } reader{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, and so does the "short" error of the
  // read callback below. The structures are freed here because the normal path to their release is
  // skipped.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Png{};
  }
  png_set_read_fn(png, &reader, [](png_structp p, png_bytep to, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(p));
    // Checked before the copy, so a truncated file ends in a libpng error and not in a read past
    // the vector's end.
    if (r->at + n > r->data->size()) png_error(p, "short");
    std::copy_n(r->data->data() + r->at, n, to);
    r->at += n;
  });
  png_read_info(png, info);
  png_get_IHDR(png, info, &out.width, &out.height, &out.bitDepth, &out.colourType, &out.interlace, nullptr,
               nullptr);
  if (out.colourType == PNG_COLOR_TYPE_RGBA && out.bitDepth == 8) {
    out.rgba.resize(out.width * out.height * 4);
    std::vector<png_bytep> rows(out.height);
    // The row pointers lead into rgba itself, so png_read_image fills it directly; for a width of
    // 205 they lie 820 bytes apart.
    for (png_uint_32 y = 0; y < out.height; ++y) rows[y] = &out.rgba[y * out.width * 4];
    png_read_image(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// The sheet is decoded once for the whole suite and then only read, so the tests do not depend on
// their order.
class SpriteSheet : public testing::Test {
 protected:
  static void SetUpTestSuite() { sheet = new Png(DecodePng(DataFile("sprite_sheet.png"))); }
  static void TearDownTestSuite() { delete sheet; }
  static int Alpha(int x, int y) { return sheet->At(x, y)[3]; }
  static Png* sheet;
};
Png* SpriteSheet::sheet;

TEST_F(SpriteSheet, IsRgbaNotInterlaced205By260) {
  EXPECT_EQ(sheet->width, 205u);
  EXPECT_EQ(sheet->height, 260u);
  EXPECT_EQ(sheet->colourType, PNG_COLOR_TYPE_RGBA);
  EXPECT_EQ(sheet->bitDepth, 8);
  EXPECT_EQ(sheet->interlace, PNG_INTERLACE_NONE);
}

// A straight fall from 128 at row 0 to 0 at row 89 leaves 128 × 44 / 89 = 63.3 at row 45, hence 63
// with one step of tolerance. The columns from 180 on belong to the second, fainter gradient.
TEST_F(SpriteSheet, GlossAndStatusStripAreWhiteGradientsWithTheirAlphas) {
  ASSERT_FALSE(sheet->rgba.empty());
  for (int x : {0, 75, 149, 179}) {
    EXPECT_EQ(Alpha(x, 0), 128) << x;
    EXPECT_NEAR(Alpha(x, 45), 63, 1) << x;  // falling evenly
    EXPECT_EQ(Alpha(x, 89), 0) << x;
    // Three bytes add up to 765 only when each is 255, so one sum proves the pixel white.
    EXPECT_EQ(sheet->At(x, 10)[0] + sheet->At(x, 10)[1] + sheet->At(x, 10)[2], 3 * 255) << x;
  }
  for (int x : {180, 190, 199}) {
    EXPECT_EQ(Alpha(x, 0), 77) << x;
    EXPECT_EQ(Alpha(x, 25), 20) << x;
    EXPECT_EQ(sheet->At(x, 12)[0], 255) << x;
  }
}

// The points lie on the top, left, right and bottom edges of a cell that covers columns 0 to 59
// and rows 90 to 141. The second list is the same four points moved one pixel inward.
TEST_F(SpriteSheet, FrameCellIsATwoPixelOutlineTransparentInside) {
  ASSERT_FALSE(sheet->rgba.empty());
  for (auto [x, y] : {std::pair{30, 90}, {0, 116}, {59, 116}, {30, 141}}) {
    EXPECT_EQ(Alpha(x, y), 102) << x << "," << y;  // outer line: black
    EXPECT_EQ(sheet->At(x, y)[0], 0);
  }
  for (auto [x, y] : {std::pair{30, 91}, {1, 116}, {58, 116}, {30, 140}}) {
    EXPECT_EQ(Alpha(x, y), 128) << x << "," << y;  // inner line: white
    EXPECT_EQ(sheet->At(x, y)[0], 255);
  }
  EXPECT_EQ(Alpha(0, 90), 0);  // rounded corner
  EXPECT_EQ(Alpha(30, 116), 0);
  EXPECT_EQ(Alpha(3, 93), 0);
}

TEST_F(SpriteSheet, TabGlowsAreTranslucentWhitePanels) {
  ASSERT_FALSE(sheet->rgba.empty());
  // Column 90 crosses the hot panel and column 150 the pressed one; row 116 is near the middle of
  // both.
  for (int x : {90, 150}) {
    EXPECT_GT(Alpha(x, 116), 20) << x;
    EXPECT_LT(Alpha(x, 116), 200) << x;
    EXPECT_GT(sheet->At(x, 116)[0], 230) << x;
  }
  EXPECT_GT(Alpha(90, 94), Alpha(90, 116));    // hot: brighter near the top
  EXPECT_GT(Alpha(90, 138), Alpha(90, 116));   // and near the bottom
  EXPECT_GT(Alpha(150, 94), Alpha(150, 116));  // pressed: brightest at the top
  EXPECT_GT(Alpha(150, 116), Alpha(150, 138));
}

// The three samples share a column and lie 20 rows apart, one for each state of the same face.
// Colours are judged by the distance between channels, not by exact values, so red means well
// above green and blue.
TEST_F(SpriteSheet, CloseFaceIsRedWhenHotAndDarkerRedWhenPressed) {
  ASSERT_FALSE(sheet->rgba.empty());
  const unsigned char* normal = sheet->At(166, 160);
  const unsigned char* hot = sheet->At(166, 180);
  const unsigned char* pressed = sheet->At(166, 200);
  EXPECT_LT(std::abs(normal[0] - normal[2]), 40);  // grey
  EXPECT_GT(hot[3], 200);
  EXPECT_GT(hot[0], 180);
  EXPECT_GT(hot[0], hot[1] + 80);
  EXPECT_GT(hot[0], hot[2] + 80);
  EXPECT_GT(pressed[0], pressed[1] + 60);
  EXPECT_LT(pressed[0], hot[0]);
  // the other faces never turn red
  const unsigned char* hotMinimise = sheet->At(85, 180);
  EXPECT_LT(hotMinimise[0], hotMinimise[2] + 10);
}

// The faces come in bands that repeat every 20 rows: 19 rows of picture and one empty, so the band
// from 145 ends at 163 and row 164 is clear. Column pairs such as 26 and 27 are the last of one
// face and the first of the next.
TEST_F(SpriteSheet, CaptionFacesFillTheirColumnsAndGapsAreTransparent) {
  ASSERT_FALSE(sheet->rgba.empty());
  for (int y : {145, 165, 185})
    for (int x : {0, 26, 27, 161, 162, 201}) {
      EXPECT_GT(Alpha(x, y + 9), 100) << x << "," << y;  // dark outline at every column edge
    }
  for (int y : {142, 143, 144, 164, 184})
    for (int x = 0; x < 205; ++x) ASSERT_EQ(Alpha(x, y), 0) << x << "," << y;
  for (int y = 145; y < 260; ++y)
    for (int x = 202; x < 205; ++x) ASSERT_EQ(Alpha(x, y), 0) << x << "," << y;
}

// ---- control strip ----

TEST(ControlStrip, Is24BitBottomUpWithMagentaWhereNoPictureIs) {
  Bytes bmp = DataFile("control_strip.bmp");
  // The headers take 14 + 40 = 54 bytes. A row is 160 × 3 = 480 bytes, already a multiple of four,
  // so no padding follows it and the file has 54 + 26400 = 26454 bytes.
  ASSERT_EQ(bmp.size(), 54u + 160 * 55 * 3);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(Le32(bmp, 2), bmp.size());
  EXPECT_EQ(Le32(bmp, 10), 54u);  // pixel data offset
  EXPECT_EQ(Le32(bmp, 14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(Le32(bmp, 18), 160u);
  EXPECT_EQ(Le32(bmp, 22), 55u);  // positive: bottom-up
  EXPECT_EQ(Le16(bmp, 28), 24u);
  EXPECT_EQ(Le32(bmp, 30), 0u);  // BI_RGB
  auto isMagenta = [&](int x, int y) {
    // The first 54 skips the headers, the second is the index of the last row, because rows are
    // stored from the bottom. Picture row 24 starts at 54 + 30 × 480 = 14454.
    const unsigned char* p = &bmp[54 + (54 - y) * 480 + x * 3];  // BGR
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
  };
  for (int x = 0; x < 160; ++x) {
    EXPECT_TRUE(isMagenta(x, 23)) << x;
    EXPECT_TRUE(isMagenta(x, 24)) << x;
  }
  for (int y = 25; y < 55; ++y)
    for (int x = 120; x < 160; ++x) ASSERT_TRUE(isMagenta(x, y)) << x << "," << y;
  for (int y = 0; y < 23; ++y)  // the push buttons are opaque pictures
    for (int x = 0; x < 160; ++x) ASSERT_FALSE(isMagenta(x, y)) << x << "," << y;
  // Cells are 15 pixels wide, so the last middle is 15 × 7 + 7 = 112 and the last cell ends at
  // 119, just before the magenta area checked above.
  for (int k = 0; k < 8; ++k) {  // every check and radio cell has a picture in its middle
    EXPECT_FALSE(isMagenta(15 * k + 7, 32)) << k;
    EXPECT_FALSE(isMagenta(15 * k + 7, 47)) << k;
  }
  // a checked, enabled box shows a green tick
  const unsigned char* tick = &bmp[54 + (54 - 34) * 480 + (60 + 6) * 3];
  // The bytes are blue, green, red, so index 1 is the green one. The pixel is column 66 of row 34,
  // in the cell that starts at column 60.
  EXPECT_GT(tick[1], tick[2] + 40);
  EXPECT_GT(tick[1], tick[0] + 40);
}

// ---- icons ----

void ExpectOneIcon(const Bytes& ico, int size) {
  // A 40-byte header, four bytes for each pixel, then a mask of one bit a pixel with rows padded
  // to four bytes. Size 32 gives 40 + 4096 + 128 = 4264; size 48 needs 8 bytes a mask row and
  // gives 40 + 9216 + 384 = 9640.
  uint32_t imageSize = 40 + size * size * 4 + (size + 31) / 32 * 4 * size;
  // The 22 bytes in front are the 6-byte icon header and one 16-byte directory entry.
  ASSERT_EQ(ico.size(), 22 + imageSize);
  EXPECT_EQ(Le16(ico, 2), 1u);  // icon
  EXPECT_EQ(Le16(ico, 4), 1u);  // one image
  EXPECT_EQ(ico[6], size);
  EXPECT_EQ(ico[7], size);
  EXPECT_EQ(Le16(ico, 12), 32u);
  EXPECT_EQ(Le32(ico, 14), imageSize);
  EXPECT_EQ(Le32(ico, 18), 22u);
  EXPECT_EQ(Le32(ico, 22), 40u);
  EXPECT_EQ(Le32(ico, 26), uint32_t(size));
  EXPECT_EQ(Le32(ico, 30), uint32_t(2 * size));  // colour rows and mask rows
  EXPECT_EQ(Le16(ico, 36), 32u);
}

TEST(Icons, TabIconIsAWhitePageWithAlpha) {
  Bytes ico = DataFile("tab_icon.ico");
  ExpectOneIcon(ico, 32);
  // Pixels start at 22 + 40 = 62. Point (14, 18) is in stored row 13, so it lies at 62 + (13 × 32
  // + 14) × 4 = 1782.
  auto pixel = [&](int x, int y) { return &ico[62 + ((31 - y) * 32 + x) * 4]; };  // BGRA bottom-up
  EXPECT_EQ(pixel(14, 18)[3], 255);
  EXPECT_GT(pixel(14, 18)[0] + pixel(14, 18)[1] + pixel(14, 18)[2], 3 * 235);
  EXPECT_EQ(pixel(0, 0)[3], 0);
  EXPECT_EQ(pixel(25, 3)[3], 0);  // beside the folded corner
  // The mask follows the 4096 colour bytes and is bottom-up too: its last row, at 31 × 4, is the
  // picture's top, and the highest bit of a byte is its leftmost pixel.
  const unsigned char* mask = &ico[62 + 32 * 32 * 4];
  EXPECT_EQ(mask[31 * 4] & 0x80, 0x80);  // top-left pixel is masked
}

TEST(Icons, ProgramIconIsOne48PixelImage) { ExpectOneIcon(DataFile("program_icon.ico"), 48); }

// ---- background pictures ----

struct JpegFacts {
  std::vector<int> markers;  // marker codes up to the scan
  bool exif = false, jfif = false;
  int width = 0, height = 0, components = 0;
  bool decoded = false;
};

// Goes through the file twice: by hand over the segments in front of the scan, for the markers and
// their order, then with libjpeg for the size and a full decode. A progressive file keeps size 0
// and decoded false.
JpegFacts InspectJpeg(const Bytes& file) {
  JpegFacts facts;
  size_t at = 2;
  // Starts behind the two-byte start marker and stops at 0xDA, because compressed data without
  // segment lengths follows it. The size check keeps the marker and length bytes readable.
  while (at + 4 <= file.size() && file[at] == 0xFF && file[at + 1] != 0xDA) {
    int marker = file[at + 1];
    size_t length = file[at + 2] << 8 | file[at + 3];
    facts.markers.push_back(marker);
    // Up to six bytes of the segment's content, cut at the end of the file.
    std::string head(file.begin() + at + 4, file.begin() + std::min(file.size(), at + 10));
    // The length is given because the text contains zero bytes: without it the string would end
    // after "Exif" and never equal the six bytes read.
    if (marker == 0xE1 && head == std::string("Exif\0\0", 6)) facts.exif = true;
    if (marker == 0xE0 && head.compare(0, 5, std::string("JFIF\0", 5)) == 0) facts.jfif = true;
    // The stored length counts its own two bytes but not the marker's two: a length of 16 moves on
    // by 18.
    at += 2 + length;
  }
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), file.size());
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK && !cinfo.progressive_mode) {
    facts.width = cinfo.image_width;
    facts.height = cinfo.image_height;
    facts.components = cinfo.num_components;
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> row(cinfo.output_width * cinfo.output_components);
    // Every row is read although the pixels are not looked at, since jpeg_finish_decompress treats
    // unread rows as an error.
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW rows[] = {row.data()};
      jpeg_read_scanlines(&cinfo, rows, 1);
    }
    facts.decoded = jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  return facts;
}

TEST(Backgrounds, AreBaselineJpegsOfTheirSizesWithExifOnTheSecondAndThird) {
  struct Case {
    const char* name;
    int width, height;
    bool exif;
  } cases[] = {{"background1.jpg", 1024, 768, false},
               {"background2.jpg", 1024, 668, true},
               {"background3.jpg", 550, 308, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = DataFile(c.name);
    // Also guarantees that the two bytes indexed next exist.
    ASSERT_GT(file.size(), 20000u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xD8);
    JpegFacts facts = InspectJpeg(file);
    ASSERT_FALSE(facts.markers.empty());
    EXPECT_EQ(facts.markers[0], 0xE0);  // JFIF first
    EXPECT_TRUE(facts.jfif);
    EXPECT_EQ(facts.exif, c.exif);
    if (c.exif) {
      EXPECT_EQ(facts.markers[1], 0xE1);
    }
    int frames = 0;
    for (int m : facts.markers) {
      // 0xC0 to 0xCF are frame types, except for C4, C8 and CC, which are other segments. All but
      // C0 mean a coding other than baseline.
      EXPECT_FALSE(m >= 0xC1 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) << std::hex << m;
      frames += m == 0xC0;
    }
    EXPECT_EQ(frames, 1);  // SOF0: baseline
    EXPECT_EQ(facts.width, c.width);
    EXPECT_EQ(facts.height, c.height);
    EXPECT_EQ(facts.components, 3);
    EXPECT_TRUE(facts.decoded);
  }
}

}  // namespace
