// The screen picture's conversion to JPEG and the saving of pictures by name.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "picture/jpeg_converter.h"
#include "picture/picture_files.h"
#include "tests/common/large_allocations.h"
#include "tests/picture/png_fixtures.h"

namespace fs = std::filesystem;

namespace {

// The fixture picture: 16 × 16 tiles over 67 × 50 pixels (odd sizes, so that
// the interlace passes have ragged edges), twelve colours, one of them fully
// transparent and one half transparent.
constexpr int kWidth = 67, kHeight = 50, kTile = 16;
// Twelve entries fit the 16 that a 4-bit palette can hold. Entry 0 has to stay pure red, since the
// grey JPEG test computes its expected luma from it.
const Rgba kColours[12] = {{255, 0, 0, 255},   {0, 200, 0, 255},    {0, 0, 255, 255},
                           {240, 240, 40, 255}, {20, 20, 20, 255},   {128, 128, 128, 255},
                           {0, 180, 200, 255},  {200, 60, 160, 255}, {90, 40, 10, 255},
                           {250, 250, 250, 255}, {10, 100, 50, 0},   {0, 0, 0, 128}};

// Each tile row starts five entries further on. Pixel (40, 20) lies in tile column 2, row 1, so it
// takes entry 2 + 5 = 7. Opaque changes only the alpha, so the hidden colour of the transparent
// entry becomes visible.
Rgba TileColour(int x, int y, bool opaque) {
  Rgba c = kColours[(x / kTile + (y / kTile) * 5) % 12];
  if (opaque) c.a = 255;
  return c;
}

// The name serves as the fixture's file name and as the label in failure messages. It is a bare
// pointer, so its text must outlive the case.
struct PngCase {
  const char* name;
  PngLayout layout;
  bool opaque;  // a palette without tRNS
};

// A palette type carries the colour bit too, so it does not count as grey.
bool IsGrey(const PngLayout& layout) { return !(layout.colorType & PNG_COLOR_MASK_COLOR); }
// A palette has no alpha bit in its type; its transparency comes from tRNS, which the opaque flag
// rules out.
bool HasAlpha(const PngCase& c) {
  return (c.layout.colorType & PNG_COLOR_MASK_ALPHA) || (c.layout.colorType == PNG_COLOR_TYPE_PALETTE && !c.opaque);
}

// The colour a pixel of the fixture must decode to: grey types keep red,
// transparency is composited over white.
Rgba Expected(const PngCase& c, int x, int y) {
  Rgba p = TileColour(x, y, c.opaque);
  if (IsGrey(c.layout)) p.g = p.b = p.r;
  // Types without alpha cannot store the table's transparency, so their pixels are expected at
  // full strength: the transparent entry shows as 10, 100, 50 in rgb8 and as white in rgba8.
  const int a = HasAlpha(c) ? p.a : 255;
  // Adding 127 rounds to the nearest value. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 =
  // 127.
  auto over = [a](int v) { return uint8_t((v * a + 255 * (255 - a) + 127) / 255); };
  return {over(p.r), over(p.g), over(p.b), 255};
}

// The name mixes a space with non-ASCII characters, so each use also exercises path handling. It
// goes through u8path because a plain narrow string would be read in the system's code page on
// Windows.
fs::path MakeFixture(const fs::path& folder, const PngCase& c) {
  std::vector<Rgba> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(TileColour(x, y, c.opaque));
  const fs::path path = folder / fs::u8path(std::string(c.name) + u8" 画面.png");
  WriteFixturePng(path, kWidth, kHeight, pixels, c.layout);
  return path;
}

// Compares the centre pixel of every whole tile with the expected colour.
void ExpectTileCentres(const PngCase& c, const BgrImage& image, int tolerance) {
  // A failed ASSERT leaves only this helper, not the calling test. It stops here because the index
  // below assumes a row of kWidth pixels.
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  // This visits 4 x 3 tiles and skips the ragged 3 columns and 2 rows at the edges. Both
  // transparent entries are among them, at the start of the third tile row. Centres lie eight
  // pixels inside a tile, away from the edges where JPEG mixes neighbouring colours.
  for (int ty = 0; ty + kTile <= kHeight; ty += kTile)
    for (int tx = 0; tx + kTile <= kWidth; tx += kTile) {
      const int x = tx + kTile / 2, y = ty + kTile / 2;
      const Rgba want = Expected(c, x, y);
      // Pixels are stored blue, green, red without row padding, so red is at offset 2. Pixel (8,
      // 8) starts at byte (8 * 67 + 8) * 3 = 1632.
      const uint8_t* got = &image.pixels[(size_t(y) * kWidth + x) * 3];
      EXPECT_NEAR(got[2], want.r, tolerance) << c.name << " red at " << x << "," << y;
      EXPECT_NEAR(got[1], want.g, tolerance) << c.name << " green at " << x << "," << y;
      EXPECT_NEAR(got[0], want.b, tolerance) << c.name << " blue at " << x << "," << y;
    }
}

// Directory iteration has no promised order, so the names are sorted to let two listings be
// compared directly.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().u8string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test works in a folder obtained under its own name and removed afterwards, also when the
// test fails, so folder listings see only that test's files.
class Converter : public ::testing::Test {
 protected:
  void SetUp() override { folder = MakeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  void TearDown() override {
    // With an error code remove_all does not throw, so a file that cannot be deleted does not turn
    // into a test failure.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
};

// The order matters: other tests take entry 0 as the opaque red rgb8 picture and entry 1 as rgba8,
// whose file name the failure table spells out. Only palette4 is opaque, which gives a palette
// without tRNS.
const PngCase kPngCases[] = {
    {"rgb8", {PNG_COLOR_TYPE_RGB, 8, false}, false},
    {"rgba8", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, false},
    {"palette8 trns", {PNG_COLOR_TYPE_PALETTE, 8, false}, false},
    {"palette4", {PNG_COLOR_TYPE_PALETTE, 4, false}, true},
    {"grey8", {PNG_COLOR_TYPE_GRAY, 8, false}, false},
    {"grey alpha8", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false}, false},
    {"rgb16", {PNG_COLOR_TYPE_RGB, 16, false}, false},
    {"rgba16", {PNG_COLOR_TYPE_RGB_ALPHA, 16, false}, false},
    {"grey alpha16", {PNG_COLOR_TYPE_GRAY_ALPHA, 16, false}, false},
    {"rgb8 interlaced", {PNG_COLOR_TYPE_RGB, 8, true}, false},
    {"palette8 trns interlaced", {PNG_COLOR_TYPE_PALETTE, 8, true}, false},
    {"rgba16 interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 16, true}, false},
};

}  // namespace

TEST_F(Converter, EveryPngKindDecodesAndBecomesBaselineColourJfif) {
  for (const PngCase& c : kPngCases) {
    const fs::path png = MakeFixture(folder, c);
    BgrImage decoded;
    ASSERT_TRUE(DecodePngFile(png, decoded)) << c.name;
    // One step of tolerance leaves room for rounding in the compositing and in the reduction from
    // 16 to 8 bits.
    ExpectTileCentres(c, decoded, 1);

    const fs::path jpeg = folder / fs::u8path(std::string(c.name) + u8" 画面.jpg");
    // The third argument asks for grey when it is 1. Here it is 0, so even grey sources must give
    // three components.
    ASSERT_EQ(ConvertPictureToJpeg(png, jpeg, 0, 80, 1, 10), kConvertDone) << c.name;
    const DecodedJpeg result = ReadJpegFile(jpeg);
    ASSERT_TRUE(result.ok) << c.name;
    EXPECT_EQ(result.components, 3) << c.name;
    EXPECT_TRUE(result.jfif) << c.name;
    EXPECT_TRUE(result.baseline) << c.name;
    // JPEG is lossy, so the same centres get a wider tolerance than the decoded PNG.
    ExpectTileCentres(c, result.image, 10);
  }
}

// Interlaced pictures are read whole, the others row by row: every pixel of a
// picture must come out the same either way, for every colour type.
TEST_F(Converter, InterlacedAndPlainStorageDecodeToTheSamePixels) {
  for (const PngCase& c : kPngCases) {
    // The interlaced rows of the table are skipped because an interlaced twin of each plain row is
    // built here.
    if (c.layout.interlaced) continue;
    PngCase interlaced = c;
    interlaced.layout.interlaced = true;
    // This string must stay alive as long as the copied case, which keeps only a pointer to its
    // characters. The different name also keeps the second fixture from overwriting the first.
    const std::string name = std::string(c.name) + " interlaced copy";
    interlaced.name = name.c_str();
    BgrImage plain, passes;
    ASSERT_TRUE(DecodePngFile(MakeFixture(folder, c), plain)) << c.name;
    ASSERT_TRUE(DecodePngFile(MakeFixture(folder, interlaced), passes)) << c.name;
    // 67 * 50 * 3 = 10,050 bytes: rows of 201 bytes follow each other without padding. The
    // last-pixel check below counts back from this end.
    ASSERT_EQ(plain.pixels.size(), size_t(kWidth) * kHeight * 3) << c.name;
    EXPECT_EQ(plain.width, passes.width) << c.name;
    EXPECT_EQ(plain.height, passes.height) << c.name;
    // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of both buffers.
    EXPECT_TRUE(plain.pixels == passes.pixels) << c.name;
    // and the last row holds the picture's last row, not what a short read left
    const Rgba last = Expected(c, kWidth - 1, kHeight - 1);
    // The last pixel (66, 49) lies in tile column 4, row 3: entry (4 + 15) % 12 = 7, so red is 200
    // and blue 160, or 200 for both in grey types.
    const uint8_t* got = &plain.pixels[plain.pixels.size() - 3];
    EXPECT_EQ(got[2], last.r) << c.name;
    EXPECT_EQ(got[0], last.b) << c.name;
  }
}

// A capture decodes into the memory of an earlier screen (fresh memory for a
// phone's screen costs thousands of page faults): nothing of what that memory
// held survives, whatever its size was.
TEST_F(Converter, DecodingIntoAnEarlierPicturesMemoryLeavesNothingOfIt) {
  for (const PngCase& c : kPngCases) {
    const fs::path png = MakeFixture(folder, c);
    BgrImage fresh;
    ASSERT_TRUE(DecodePngFile(png, fresh)) << c.name;
    // The earlier buffer is exactly as large as needed, 301 bytes larger, or far too small, so the
    // decoder must keep, shrink and grow it.
    for (const size_t earlier : {size_t(kWidth) * kHeight * 3, size_t(kWidth) * kHeight * 3 + 301, size_t(9)}) {
      BgrImage reused;
      // These sizes fit neither the buffer nor the fixture: a decoder that trusted the old
      // dimensions would show up here.
      reused.width = 7;
      reused.height = 3;
      reused.pixels.assign(earlier, 0xAB);
      const uint8_t* memory = reused.pixels.data();
      ASSERT_TRUE(DecodePngFile(png, reused)) << c.name;
      // Only a buffer that is already large enough can stay in place. The 9-byte one has to be
      // reallocated, so its address is not checked.
      if (earlier >= fresh.pixels.size()) {
        EXPECT_EQ(reused.pixels.data(), memory) << c.name << ": new memory";
      }
      EXPECT_EQ(reused.width, kWidth) << c.name;
      EXPECT_EQ(reused.height, kHeight) << c.name;
      // Vector equality includes the length, so surplus bytes left over from the larger buffer
      // would fail as well.
      EXPECT_TRUE(reused.pixels == fresh.pixels) << c.name << " over " << earlier << " bytes";
    }
  }
}

// A pulled screen already read into memory decodes as its file does; bytes cut
// short or of another kind are no picture.
TEST_F(Converter, PngBytesInMemoryDecodeAsTheirFileDoes) {
  for (const PngCase& c : kPngCases) {
    const fs::path png = MakeFixture(folder, c);
    BgrImage fromFile, fromBytes;
    ASSERT_TRUE(DecodePngFile(png, fromFile)) << c.name;
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(DecodePngBytes(bytes, fromBytes)) << c.name;
    EXPECT_EQ(fromBytes.width, fromFile.width) << c.name;
    EXPECT_EQ(fromBytes.height, fromFile.height) << c.name;
    EXPECT_TRUE(fromBytes.pixels == fromFile.pixels) << c.name;

    // checked, the bytes are kept as they came, with the picture's size
    CheckedPng checked;
    // The check receives its own copy, because the original bytes are still needed for the
    // comparison and for the cut below.
    ASSERT_TRUE(CheckPngBytes(std::vector<uint8_t>(bytes), checked)) << c.name;
    EXPECT_TRUE(checked.bytes == bytes) << c.name;
    EXPECT_EQ(checked.width, fromFile.width) << c.name;
    EXPECT_EQ(checked.height, fromFile.height) << c.name;

    // Both outputs still hold the successful result from above, so the checks that follow prove
    // that a refusal clears them rather than leaving the earlier picture behind.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    EXPECT_FALSE(DecodePngBytes(cut, fromBytes)) << c.name << " cut short";
    EXPECT_EQ(fromBytes.width, 0) << c.name;
    EXPECT_TRUE(fromBytes.pixels.empty()) << c.name;
    EXPECT_FALSE(CheckPngBytes(std::vector<uint8_t>(cut), checked)) << c.name << " cut short";
    EXPECT_TRUE(checked.bytes.empty()) << c.name;
    EXPECT_EQ(checked.width, 0) << c.name;
  }
  BgrImage none;
  EXPECT_FALSE(DecodePngBytes({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}, none)) << "a BMP";
  EXPECT_FALSE(DecodePngBytes({}, none)) << "nothing";
}

// A picture whose memory this process cannot have (a 32-bit program, its
// address space used up) is refused as too large, from a file or from bytes;
// with the memory there it decodes.
TEST_F(Converter, APictureWhoseMemoryCannotBeHadIsTooLarge) {
  const fs::path png = MakeFixture(folder, kPngCases[0]);  // 67 x 50: 10,050 bytes of pixels
  const std::vector<uint8_t> bytes = ReadBytes(png);
  for (const bool inMemory : {false, true}) {
    auto decode = [&](BgrImage& image, bool& tooLarge) {
      return inMemory ? DecodePngBytes(bytes, image, &tooLarge) : DecodePngFile(png, image, &tooLarge);
    };
    BgrImage image;
    // Both flags start at the opposite of what the refused decode must produce, so a value that
    // was never set fails the test.
    bool tooLarge = false, decoded = true;
    int refused = 0;
    {
      // The limit lies below the 10,050 bytes of pixels. The inner block ends the shortage before
      // the checks and the second decode, which need normal allocation.
      LargeAllocationsFail scarce(4096);
      decoded = decode(image, tooLarge);
      refused = scarce.refused();
    }
    const char* from = inMemory ? "bytes" : "file";
    // Without at least one refused allocation the decode would have failed for some other reason,
    // and the test would prove nothing about memory.
    EXPECT_GE(refused, 1) << from;
    EXPECT_FALSE(decoded) << from;
    EXPECT_TRUE(tooLarge) << from;
    // The same image and flag are used again: a success has to reset tooLarge from true to false.
    EXPECT_TRUE(decode(image, tooLarge)) << from;
    EXPECT_FALSE(tooLarge) << from;
  }
}

TEST_F(Converter, OptionsShapeTheJpeg) {
  const PngCase c = kPngCases[0];
  const fs::path png = MakeFixture(folder, c);
  const fs::path jpeg = folder / "out.jpg";

  ASSERT_EQ(ConvertPictureToJpeg(png, jpeg, 1, 80, 1, 10), kConvertDone);
  // The picture read back is indexed below with three bytes a pixel, although the file itself has
  // one component.
  DecodedJpeg grey = ReadJpegFile(jpeg);
  EXPECT_EQ(grey.components, 1);
  EXPECT_TRUE(grey.jfif);
  // pure red has luma 0.299 × 255
  EXPECT_NEAR(grey.image.pixels[(8 * kWidth + 8) * 3], 76, 6);

  // quality 1 would need 16-bit quantisation tables without the baseline limit
  for (int quality : {1, 100}) {
    // 1 and 100 are the ends of the accepted quality range; the failure table covers 0 and 101
    // just outside it.
    ASSERT_EQ(ConvertPictureToJpeg(png, jpeg, 0, quality, 1, 0), kConvertDone) << quality;
    EXPECT_TRUE(ReadJpegFile(jpeg).baseline) << quality;
  }

  // The two conversions differ only in the fifth argument, so the smaller file can come only from
  // the tables fitted to the picture. Smoothing is at its upper limit of 100.
  ASSERT_EQ(ConvertPictureToJpeg(png, jpeg, 0, 80, 0, 100), kConvertDone);
  const size_t standardTables = ReadBytes(jpeg).size();
  ASSERT_EQ(ConvertPictureToJpeg(png, jpeg, 0, 80, 1, 100), kConvertDone);
  EXPECT_LT(ReadBytes(jpeg).size(), standardTables);
}

TEST_F(Converter, BmpSourceIsRecognisedByContent) {
  // In blue, green, red order these are red and green in the first row, blue and white in the
  // second.
  BgrImage image{2, 2, {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}};
  const fs::path source = folder / "picture.png";  // the name does not matter
  WriteBytes(source, EncodeBmp24(image));
  const fs::path jpeg = folder / "out.jpg";
  ASSERT_EQ(ConvertPictureToJpeg(source, jpeg, 0, 80, 1, 10), kConvertDone);
  const DecodedJpeg result = ReadJpegFile(jpeg);
  EXPECT_EQ(result.image.width, 2);
  EXPECT_EQ(result.components, 3);
}

TEST_F(Converter, FailuresAreNegativeAndLeaveNoFile) {
  const fs::path png = MakeFixture(folder, kPngCases[1]);
  const std::vector<uint8_t> good = ReadBytes(png);
  const std::vector<uint8_t> signature(good.begin(), good.begin() + 8);
  WriteBytes(folder / "half.png", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
  // The closing IEND chunk takes 12 bytes, so dropping 20 also cuts 8 bytes from the chunk before
  // it.
  WriteBytes(folder / "no end.png", std::vector<uint8_t>(good.begin(), good.end() - 20));
  WriteBytes(folder / "signature.png", signature);
  WriteBytes(folder / "text.png", {'h', 'e', 'l', 'l', 'o', '\n', 'w', 'o', 'r', 'l', 'd', '\n'});
  WriteBytes(folder / "empty.png", {});
  std::vector<uint8_t> damaged = good;
  // Flipping bits in one byte leaves the length unchanged, so this damage has to be noticed from
  // the content rather than from a missing end.
  damaged[good.size() / 2] ^= 0x55;
  WriteBytes(folder / "damaged.png", damaged);
  // The listing is taken after all the broken sources are written, so any later difference is a
  // target or temporary file left by a failed conversion.
  const auto before = FolderEntries(folder);

  // The argument cases use a good source, so nothing but the number can cause the refusal. The
  // last case has good input too, and fails because the target's folder does not exist.
  struct Case {
    const char* source;
    const char* target;
    int quality, smoothing, expected;
  } cases[] = {
      {u8"rgba8 画面.png", "q0.jpg", 0, 10, kConvertBadArguments},
      {u8"rgba8 画面.png", "q101.jpg", 101, 10, kConvertBadArguments},
      {u8"rgba8 画面.png", "s-1.jpg", 80, -1, kConvertBadArguments},
      {u8"rgba8 画面.png", "s101.jpg", 80, 101, kConvertBadArguments},
      {"missing.png", "missing.jpg", 80, 10, kConvertSourceMissing},
      {"half.png", "half.jpg", 80, 10, kConvertSourceUndecodable},
      {"no end.png", "no end.jpg", 80, 10, kConvertSourceUndecodable},
      {"signature.png", "signature.jpg", 80, 10, kConvertSourceUndecodable},
      {"text.png", "text.jpg", 80, 10, kConvertSourceUndecodable},
      {"empty.png", "empty.jpg", 80, 10, kConvertSourceUndecodable},
      {"damaged.png", "damaged.jpg", 80, 10, kConvertSourceUndecodable},
      {u8"rgba8 画面.png", "no such folder/out.jpg", 80, 10, kConvertWriteFailed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertPictureToJpeg(folder / fs::u8path(c.source), folder / fs::u8path(c.target), 0,
                                   c.quality, 1, c.smoothing),
              c.expected)
        << c.source << " → " << c.target;
  }
  EXPECT_EQ(FolderEntries(folder), before);
  BgrImage image;
  EXPECT_FALSE(DecodePngFile(folder / "half.png", image));
  EXPECT_FALSE(DecodePngFile(folder / "missing.png", image));
}

TEST_F(Converter, WritePictureFileEncodesByExtension) {
  BgrImage image{50, 30, {}};
  // The smooth ramps stay within a byte, green up to 29 * 8 = 232 and red up to 49 * 5 = 245, and
  // keep JPEG errors small. Rows of 150 bytes also need padding to 152 in a BMP.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels.insert(image.pixels.end(), {uint8_t(128), uint8_t(y * 8), uint8_t(x * 5)});

  // Case is ignored in the extension, and a name with no extension or an unknown one falls back to
  // JPEG.
  struct Case {
    const char* name;
    PictureFormat format;
  } cases[] = {{u8"截图.jpg", PictureFormat::Jpeg}, {"b.JPEG", PictureFormat::Jpeg},
               {"c.png", PictureFormat::Png},      {"d.PnG", PictureFormat::Png},
               {"e.bmp", PictureFormat::Bmp},      {"f.BMP", PictureFormat::Bmp},
               {"g", PictureFormat::Jpeg},         {"h.gif", PictureFormat::Jpeg}};
  for (const Case& c : cases) {
    const fs::path path = folder / fs::u8path(c.name);
    EXPECT_EQ(PictureFormatForName(path), c.format) << c.name;
    ASSERT_TRUE(WritePictureFile(path, image)) << c.name;
    BgrImage back;
    // The reader is chosen from the expected format, so a file written in another format under
    // this name fails to decode.
    switch (c.format) {
      case PictureFormat::Jpeg: {
        const DecodedJpeg jpeg = ReadJpegFile(path);
        ASSERT_TRUE(jpeg.ok) << c.name;
        EXPECT_EQ(jpeg.components, 3);
        back = jpeg.image;
        break;
      }
      case PictureFormat::Png:
        ASSERT_TRUE(DecodePngFile(path, back)) << c.name;
        break;
      case PictureFormat::Bmp:
        ASSERT_TRUE(DecodeBmp24(ReadBytes(path), back)) << c.name;
        break;
    }
    // Equal sizes are required before the JPEG loop below indexes both buffers with one counter.
    ASSERT_EQ(back.width, image.width) << c.name;
    ASSERT_EQ(back.height, image.height) << c.name;
    if (c.format != PictureFormat::Jpeg) {
      EXPECT_EQ(back.pixels, image.pixels) << c.name;
      continue;
    }
    int worst = 0;
    // The bytes are promoted to int before subtracting, so a negative difference does not wrap.
    for (size_t i = 0; i < image.pixels.size(); ++i) worst = std::max(worst, std::abs(back.pixels[i] - image.pixels[i]));
    EXPECT_LE(worst, 12) << c.name;
  }
  EXPECT_EQ(FolderEntries(folder).size(), std::size(cases));  // no temporary files left
}

TEST_F(Converter, ReplacingAFileHappensOnlyWhenTheNewOneIsComplete) {
  const fs::path path = folder / fs::u8path(u8"旧.png");
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteBytes(path, old);
  // a write that fails half-way
  EXPECT_FALSE(ReplaceFileWith(path, [](std::FILE* out) {
    // Some bytes are written before the failure is reported, so the test would notice if they went
    // straight into the target.
    std::fputs("partial", out);
    return false;
  }));
  EXPECT_EQ(ReadBytes(path), old);
  // An empty picture is refused, and the existing file must survive that as well.
  EXPECT_FALSE(WritePictureFile(path, BgrImage{}));
  EXPECT_EQ(ReadBytes(path), old);
  // a name taken by a folder cannot be replaced
  fs::create_directory(folder / "taken.bmp");
  EXPECT_FALSE(WritePictureFile(folder / "taken.bmp", BgrImage{1, 1, {1, 2, 3}}));
  EXPECT_TRUE(fs::is_directory(folder / "taken.bmp"));
  // Only the two original names remain, so neither failure left a temporary file. The ASCII name
  // sorts before the UTF-8 one.
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"taken.bmp", u8"旧.png"}));

  // a complete write replaces the existing file
  ASSERT_TRUE(WritePictureFile(path, BgrImage{1, 1, {1, 2, 3}}));
  BgrImage back;
  ASSERT_TRUE(DecodePngFile(path, back));
  EXPECT_EQ(back.pixels, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(FolderEntries(folder).size(), 2u);
}

// A saved file lasts through a power cut: all of its bytes are on the disk
// before it takes the target's name. A flush or a rename that fails leaves the
// old file as it was, and no temporary file.
TEST_F(Converter, TheNewFileIsOnTheDiskBeforeItTakesTheName) {
  const fs::path path = folder / fs::u8path(u8"截图.bmp");
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  const std::string data(1000, 'n');  // less than a stdio buffer: held there until flushed
  struct Case {
    const char* name;
    bool flushes, moves;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"both steps succeed", true, true, {"flush 1000", "move 1000 onto the target"}},
      {"the flush fails", false, true, {"flush 1000"}},
      {"the rename fails", true, false, {"flush 1000", "move 1000 onto the target"}},
  };
  for (const Case& c : cases) {
    // The old content is put back for each case, because a successful one has replaced it.
    WriteBytes(path, old);
    std::vector<std::string> steps;
    // The recorder stands in for the two system steps, noting the order and file sizes. It can
    // fail a step on request and otherwise passes the call on to the real one.
    FileCommitSteps recorder;
    recorder.flushToDisk = [&](std::FILE* file) {
      // what the system has of the temporary file (the only other one there)
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != path) steps.push_back("flush " + std::to_string(fs::file_size(entry.path())));
      // When the case wants a failure, the short circuit skips the real flush.
      return c.flushes && SystemFileCommitSteps().flushToDisk(file);
    };
    recorder.moveIntoPlace = [&](const fs::path& from, const fs::path& to) {
      // The size is read before the real move, since the temporary name is gone afterwards.
      steps.push_back("move " + std::to_string(fs::file_size(from)) + (to == path ? " onto the target" : " elsewhere"));
      return c.moves && SystemFileCommitSteps().moveIntoPlace(from, to);
    };
    const bool replaced =
        ReplaceFileWith(path, [&](std::FILE* out) { return std::fputs(data.c_str(), out) >= 0; }, recorder);
    EXPECT_EQ(replaced, c.flushes && c.moves) << c.name;
    // The flush must already see all 1000 bytes; had stdio still held them, it would record 0.
    // After a failed flush no move may be recorded at all.
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(ReadBytes(path), replaced ? std::vector<uint8_t>(data.begin(), data.end()) : old) << c.name;
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{u8"截图.bmp"}) << c.name;
  }
}
