// The skin's plain C++: colour conversion, ICO and BMP layouts, the sprite
// sheet's bytes and cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "skin/resources/argb_color.h"
#include "skin/resources/bmp_layout.h"
#include "skin/resources/ico_entry.h"
#include "skin/resources/picture_size.h"
#include "skin/resources/pixel_average.h"
#include "skin/resources/sprite_sheet.h"

// A COLORREF keeps red in its lowest byte, while GDI+ wants blue there, so the two outer colour
// bytes trade places and green stays. In the first case 0x00D2B30E has red 0E, green B3 and blue
// D2, which gives 0xFF0EB3D2 at alpha 255.
TEST(ToArgb, MovesRedAndBlueAndPutsAlphaOnTop) {
  struct Case {
    uint32_t color, alpha, argb;
  } cases[] = {
      {0x00D2B30E, 255, 0xFF0EB3D2},
      {0x00000000, 90, 0x5A000000},
      {0x00000000, 150, 0x96000000},
      {0x00FFFFFF, 255, 0xFFFFFFFF},
      {0x000000FF, 255, 0xFFFF0000},  // red
      {0xAB0000FF, 0, 0x00FF0000},    // the top byte never reaches the result
      {0xFFF1EDE2, 255, 0xFFE2EDF1},
  };
  for (const Case& c : cases) EXPECT_EQ(ToArgb(c.color, c.alpha), c.argb) << std::hex << c.color;
}

namespace {
// An ICO file with one directory entry pointing at `imageSize` bytes from `imageOffset`.
std::vector<unsigned char> IcoWithEntry(uint32_t imageSize, uint32_t imageOffset, size_t fileSize) {
  // The vector must have at least 22 bytes, since the header and the whole directory entry are
  // written without a check. The image bytes stay zero: the entry alone is under test, not the
  // picture.
  std::vector<unsigned char> ico(fileSize, 0);
  // The 6-byte file header (type 1 for icons, one entry), then the first 8 bytes of the 16-byte
  // entry: 32 x 32, 1 plane, 32 bits.
  const unsigned char head[] = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0};
  std::copy(head, head + sizeof head, ico.begin());
  // Both numbers are stored low byte first, the size at bytes 14 to 17 and the offset at 18 to 21,
  // so the entry ends at byte 22.
  for (int i = 0; i < 4; ++i) {
    ico[14 + i] = (imageSize >> (8 * i)) & 0xFF;
    ico[18 + i] = (imageOffset >> (8 * i)) & 0xFF;
  }
  return ico;
}
}  // namespace

// The entry's own numbers come from the file, so the reader has to check them against the real
// length before a caller may follow them.
TEST(ReadIcoEntry, ReadsTheEntryAndRefusesAnythingOutsideTheData) {
  IcoEntry entry{};
  // The tightest fit that is still good: 22 + 100 = 122, so the image ends exactly with the data.
  std::vector<unsigned char> good = IcoWithEntry(100, 22, 122);
  ASSERT_TRUE(ReadIcoEntry(good.data(), good.size(), 0, &entry));
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.planes, 1);
  EXPECT_EQ(entry.bitCount, 32);
  EXPECT_EQ(entry.imageSize, 100u);
  EXPECT_EQ(entry.imageOffset, 22u);

  // Each case breaks one bound. 22 + 101 = 123 is one more than 122. 0xFFFFFFF0 + 0x20 wraps to
  // 0x10 in 32 bits, so a plain sum compared with the length would let it through. Index 1 asks
  // for a second entry although the header counts one.
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
    int index;
  } refused[] = {
      {"22 bytes: directory only", IcoWithEntry(100, 22, 22), 0},
      {"image one byte past the end", IcoWithEntry(101, 22, 122), 0},
      {"offset past the end", IcoWithEntry(1, 122, 122), 0},
      {"size and offset wrap around", IcoWithEntry(0xFFFFFFF0u, 0x20, 122), 0},
      {"empty image", IcoWithEntry(0, 22, 122), 0},
      {"second entry missing", IcoWithEntry(100, 22, 122), 1},
      {"negative index", IcoWithEntry(100, 22, 122), -1},
  };
  for (const Case& c : refused)
    EXPECT_FALSE(ReadIcoEntry(c.data.data(), c.data.size(), c.index, &entry)) << c.what;
  EXPECT_FALSE(ReadIcoEntry(nullptr, 0, 0, &entry));
}

namespace {
// Builds a 14-byte file header and a 40-byte info header; fields not set stay zero, which for the
// compression field means uncompressed. A negative height keeps its two's complement bits through
// the cast and marks rows stored from the top down. The size must cover the headers that are
// written.
std::vector<unsigned char> BmpBytes(int32_t width, int32_t height, uint16_t bitCount, size_t size) {
  std::vector<unsigned char> bmp(size, 0);
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = (v >> (8 * i)) & 0xFF;
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  // Pixels start right after the two headers, 14 + 40 = 54, even in the 8-bit case, where a colour
  // table would come first.
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, uint32_t(width), 4);
  put(22, uint32_t(height), 4);
  put(26, 1, 2);
  put(28, bitCount, 2);
  return bmp;
}
}  // namespace

// Rows are padded to a multiple of 4 bytes, and that padded length times the number of rows must
// fit behind the headers. For the strip, 160 x 3 = 480 needs no padding, so the pixels take 480 x
// 55 = 26,400 bytes.
TEST(BmpPixelsFit, AcceptsTheStripAndRefusesShortOrIndexedData) {
  // the control strip: 160 x 55 at 24 bits, rows of 480 bytes
  std::vector<unsigned char> strip = BmpBytes(160, 55, 24, 54 + 480 * 55);
  EXPECT_TRUE(BmpPixelsFit(strip.data(), strip.size()));
  std::vector<unsigned char> topDown = BmpBytes(3, -2, 24, 54 + 12 * 2);  // 9-byte rows padded to 12
  EXPECT_TRUE(BmpPixelsFit(topDown.data(), topDown.size()));

  // The 8-bit case has all its bytes and is refused for its depth alone. In the last case a row
  // takes 4 bytes, and 4 x 0x7FFFFFFF + 54 comes to 50 in 32-bit arithmetic, which would seem to
  // fit into 200 bytes.
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
  } refused[] = {
      {"one row byte short", BmpBytes(160, 55, 24, 54 + 480 * 55 - 1)},
      {"headers only", BmpBytes(160, 55, 24, 54)},
      {"8-bit with a colour table", BmpBytes(4, 4, 8, 54 + 1024 + 16)},
      {"zero width", BmpBytes(0, 4, 24, 200)},
      {"huge height", BmpBytes(1, 0x7FFFFFFF, 24, 200)},
  };
  for (const Case& c : refused) EXPECT_FALSE(BmpPixelsFit(c.data.data(), c.data.size())) << c.what;
  // The buffer is longer, but the size passed in counts: 53 bytes are one too few for the headers.
  EXPECT_FALSE(BmpPixelsFit(strip.data(), 53));
}

// Columns run against the ids: button 7 is leftmost and x = 27 * (7 - id), so button 1 starts at
// 162. The row's enum value is itself the cell's y.
TEST(SpriteSheetCells, CaptionButtonsKeepTheirColumnInEveryRow) {
  const int ids[] = {7, 6, 5, 4, 3, 2, 1};
  const int xs[] = {0, 27, 54, 81, 108, 135, 162};
  for (sheet::ButtonRow row : {sheet::ButtonRow::Normal, sheet::ButtonRow::Hot, sheet::ButtonRow::Pressed}) {
    for (int i = 0; i < 7; ++i) {
      const SheetCell cell = CaptionButtonCell(ids[i], row);
      EXPECT_EQ(cell.x, xs[i]) << ids[i];
      EXPECT_EQ(cell.y, int(row));
      EXPECT_EQ(cell.width, ids[i] == 1 ? 40 : 27);
      EXPECT_EQ(cell.height, 19);
    }
  }
  const SheetCell close = CaptionButtonCell(1, sheet::ButtonRow::Hot);
  EXPECT_EQ(close.x + close.width, 202);  // ends after x 201
  // Ids outside 1 to 7 get x 0, which is also the column of button 7, so a caller can't tell a bad
  // id from x alone.
  for (int id : {0, 8, -1}) EXPECT_EQ(CaptionButtonCell(id, sheet::ButtonRow::Normal).x, 0);
}

// Only the PNG signature and the IHDR chunk are read, at the fixed places the format gives them;
// the pixels are not decoded here.
TEST(SpriteSheetBytes, ArePngOf205By260Rgba) {
  const std::vector<unsigned char> png = BuildSpriteSheetBytes();
  ASSERT_FALSE(png.empty()) << "the program was built without the sprite sheet";
  // 8 bytes of signature and 25 of IHDR (length, name, 13 data bytes, checksum) make 33. The
  // assertion ends the test before the fixed offsets below could read past the end.
  ASSERT_GT(png.size(), 33u);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  auto be32 = [&](size_t at) {
    // PNG numbers have the high byte first. The casts come before the shifts because a byte of
    // 0x80 or more, shifted by 24 as a plain int, would not fit.
    return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
  };
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(be32(16), uint32_t(sheet::kWidth));
  EXPECT_EQ(be32(20), uint32_t(sheet::kHeight));
  EXPECT_EQ(png[24], 8);  // bit depth
  EXPECT_EQ(png[25], 6);  // RGBA
  EXPECT_EQ(png[28], 0);  // not interlaced
}

// Each row is 12 bytes long but has only 8 bytes of pixels, so the 0xDEADBEEF words would spoil
// the result if the stride were taken for the width.
TEST(MeanColorOverBlack, AveragesColoursWeightedByAlpha) {
  // ARGB rows with a padded stride: red | blue, then half-transparent white | black
  const uint32_t pixels[] = {0xFFFF0000u, 0xFF0000FFu, 0xDEADBEEFu,
                             0x80FFFFFFu, 0xFF000000u, 0xDEADBEEFu};
  const auto* rows = reinterpret_cast<const unsigned char*>(pixels);
  // (255 + 0) / 2 is 127.5 for both red and blue and comes out as 0x80, so the mean is rounded,
  // not cut off.
  EXPECT_EQ(MeanColorOverBlack(rows, 2, 1, 12), 0x00800080u);  // 0x00BBGGRR: purple
  // White at alpha 0x80 counts as 128 per channel over black. Red is then 383 / 4 = 95.75, rounded
  // to 96, or 0x60.
  const uint32_t mean = MeanColorOverBlack(rows, 2, 2, 12);
  EXPECT_EQ(mean & 0xFF, 0x60u);          // red (255 + 0 + 128 + 0) / 4
  EXPECT_EQ((mean >> 8) & 0xFF, 0x20u);   // green (0 + 0 + 128 + 0) / 4
  EXPECT_EQ((mean >> 16) & 0xFF, 0x60u);  // blue
  // With no pixels the answer is black, and nothing may be divided by the count of zero.
  EXPECT_EQ(MeanColorOverBlack(rows, 0, 1, 12), 0u);
}

// The size a picture's header claims, read before a decoder sees it.
TEST(PictureSize, ReadsEachKindAndRefusesTheRest) {
  // Width and height are big-endian at bytes 16 and 20. These 24 bytes are just enough for both;
  // the shortened copy below loses the height.
  const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0, 0, 0x3E, 0x80, 0, 0, 0x3E, 0x80};  // 16000 x 16000
  // The height bytes F0 FF FF FF are -16, low byte first; the reader has to report 16.
  std::vector<unsigned char> bmp(54, 0);
  bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[18] = 0x20, bmp[22] = 0xF0, bmp[23] = 0xFF, bmp[24] = 0xFF,
  bmp[25] = 0xFF;  // 32 wide, 16 high top-down
  // GIF stores its size low byte first: 0x0140 is 320 and 0x00F0 is 240.
  const std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0xF0, 0x00};
  // The reader must skip the APP0 segment by its length of 4, which counts the two length bytes
  // themselves. The frame header then gives the height first, 0x0320 = 800, and after it the
  // width, 0x01E0 = 480.
  const std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0,  // an APP0 segment first
                                           0xFF, 0xC0, 0, 17, 8, 0x03, 0x20, 0x01, 0xE0};
  const std::vector<unsigned char> emf = {1, 0, 0, 0, 108, 0, 0, 0};
  // Being readable and being acceptable are separate answers: the 16000 x 16000 PNG yields its
  // kind and size but is still refused, for its 256 million pixels.
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    PictureKind kind;
    uint32_t width, height;
    bool acceptable;
  } cases[] = {
      {"png", png, PictureKind::Png, 16000, 16000, false},
      {"bmp", bmp, PictureKind::Bmp, 32, 16, true},
      {"gif", gif, PictureKind::Gif, 320, 240, true},
      {"jpeg", jpeg, PictureKind::Jpeg, 480, 800, true},
      {"emf", emf, PictureKind::Unknown, 0, 0, false},
      {"png cut short", std::vector<unsigned char>(png.begin(), png.begin() + 20), PictureKind::Unknown, 0, 0, false},
      {"jpeg without a frame", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 8), PictureKind::Unknown, 0, 0,
       false},
  };
  for (const Case& c : cases) {
    const PictureSize s = ReadPictureSize(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(s.kind, c.kind) << c.what;
    EXPECT_EQ(s.width, c.width) << c.what;
    EXPECT_EQ(s.height, c.height) << c.what;
    EXPECT_EQ(IsAcceptableSkinPicture(c.bytes.data(), c.bytes.size()), c.acceptable) << c.what;
  }
  // A null pointer is refused even when the length claims there are bytes.
  EXPECT_EQ(ReadPictureSize(nullptr, 10).kind, PictureKind::Unknown);
}
