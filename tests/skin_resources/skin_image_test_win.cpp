// The image holder: pictures from memory and from files, the memory block that
// lives exactly as long as the picture decoded from it, and failed loads.
#include <gtest/gtest.h>

#include "skin/resources/skin_image_win.h"
#include "test_pictures_win.h"

namespace {

class SkinImageTest : public ::testing::Test {
 protected:
  SkinImage holder;
  const std::vector<unsigned char> png = SolidPicture(40, 30, PictureFormat::Png, 0xFF336699u);
  const std::vector<unsigned char> jpeg = SolidPicture(300, 200, PictureFormat::Jpeg, 0xFFCC8844u);
};

// Whether the block still holds the picture's bytes: a freed block reports
// no size (or, when the heap reused it, hardly ever the same odd size).
bool BlockHolds(HGLOBAL block, const std::vector<unsigned char>& bytes) {
  return GlobalSize(block) == bytes.size();
}

}  // namespace

TEST_F(SkinImageTest, NewHolderIsEmpty) {
  EXPECT_EQ(holder.GetImage(), nullptr);
  EXPECT_EQ(holder.MemoryBlock(), nullptr);
  EXPECT_EQ(holder.GetWidth(), 0u);
  EXPECT_EQ(holder.GetHeight(), 0u);
}

TEST_F(SkinImageTest, FailedLoadFromBytesKeepsPictureBlockAndSize) {
  ASSERT_TRUE(holder.LoadFromBytes(png));
  Gdiplus::GpImage* image = holder.GetImage();
  HGLOBAL block = holder.MemoryBlock();
  ASSERT_NE(block, nullptr);
  const std::vector<unsigned char> noPicture(500, 0x41);
  EXPECT_FALSE(holder.LoadFromBytes({}));
  EXPECT_FALSE(holder.LoadFromBytes(noPicture));
  EXPECT_EQ(holder.GetImage(), image);
  EXPECT_EQ(holder.MemoryBlock(), block);
  EXPECT_EQ(holder.GetWidth(), 40u);
  EXPECT_EQ(holder.GetHeight(), 30u);
}

TEST_F(SkinImageTest, AFileIsReadIntoABlockOfItsOwnAndLeftFree) {
  TempFile file(L"picture.png", png);
  ASSERT_TRUE(holder.LoadFromFile(file.path()));
  EXPECT_TRUE(BlockHolds(holder.MemoryBlock(), png));
  EXPECT_EQ(holder.GetWidth(), 40u);
  // the file is not held open: it can be replaced while its picture is shown
  EXPECT_TRUE(DeleteFileW(file.path().c_str()));

  ASSERT_TRUE(holder.LoadFromBytes(jpeg));
  EXPECT_EQ(holder.GetWidth(), 300u);
  EXPECT_EQ(holder.GetHeight(), 200u);
  HGLOBAL block = holder.MemoryBlock();
  EXPECT_TRUE(BlockHolds(block, jpeg));

  TempFile again(L"picture.png", png);
  ASSERT_TRUE(holder.LoadFromFile(again.path()));
  EXPECT_FALSE(BlockHolds(block, jpeg)) << "the bytes' block is freed";
  EXPECT_EQ(holder.GetWidth(), 40u);
  EXPECT_EQ(holder.GetHeight(), 30u);
}

// A picture file that claims too many pixels, or a metafile, is refused like
// an undecodable one, before any decoder sees it; the held picture stays.
TEST_F(SkinImageTest, HugeClaimsAndMetafilesAreRefused) {
  ASSERT_TRUE(holder.LoadFromBytes(png));
  std::vector<unsigned char> huge = png;  // the IHDR claims 16000 x 16000 (its CRC no longer fits)
  for (size_t at : {16u, 20u}) {
    huge[at] = 0;
    huge[at + 1] = 0;
    huge[at + 2] = 0x3E;
    huge[at + 3] = 0x80;
  }
  std::vector<unsigned char> emf(200, 0);  // an enhanced metafile's header record
  emf[0] = 1;
  emf[40] = ' ';
  emf[41] = 'E';
  emf[42] = 'M';
  emf[43] = 'F';
  for (const auto& bytes : {huge, emf}) {
    TempFile file(L"picture.bin", bytes);
    EXPECT_FALSE(holder.LoadFromFile(file.path()));
    EXPECT_EQ(holder.GetWidth(), 40u);
  }
  EXPECT_FALSE(holder.LoadFromFile(L"C:\\no such folder\\picture.png"));
}

TEST_F(SkinImageTest, PictureFromBytesStaysDrawableWhileHeld) {
  ASSERT_TRUE(holder.LoadFromBytes(png));
  Gdiplus::ARGB argb = 0;
  // the image reads its data after the load: a pixel far into the picture
  EXPECT_EQ(Gdiplus::DllExports::GdipBitmapGetPixel(
                static_cast<Gdiplus::GpBitmap*>(holder.GetImage()), 39, 29, &argb),
            Gdiplus::Ok);
  EXPECT_EQ(argb, 0xFF336699u);
}

TEST_F(SkinImageTest, SetImageZeroEmptiesAndReleaseKeepsTheSize) {
  ASSERT_TRUE(holder.LoadFromBytes(jpeg));
  HGLOBAL block = holder.MemoryBlock();
  holder.Release();
  EXPECT_EQ(holder.GetImage(), nullptr);
  EXPECT_EQ(holder.MemoryBlock(), nullptr);
  EXPECT_FALSE(BlockHolds(block, jpeg));
  EXPECT_EQ(holder.GetWidth(), 300u);
  EXPECT_EQ(holder.GetHeight(), 200u);

  ASSERT_TRUE(holder.LoadFromBytes(png));
  holder.SetImage(nullptr);
  EXPECT_EQ(holder.GetImage(), nullptr);
  EXPECT_EQ(holder.MemoryBlock(), nullptr);
  EXPECT_EQ(holder.GetWidth(), 0u);
  EXPECT_EQ(holder.GetHeight(), 0u);
}

TEST_F(SkinImageTest, CopyGetsAPictureOfItsOwn) {
  ASSERT_TRUE(holder.LoadFromBytes(jpeg));
  {
    SkinImage copy;
    copy.CopyFrom(holder);
    EXPECT_NE(copy.GetImage(), nullptr);
    EXPECT_NE(copy.GetImage(), holder.GetImage());
    EXPECT_NE(copy.MemoryBlock(), holder.MemoryBlock());
    EXPECT_EQ(copy.GetWidth(), 300u);
  }
  // the copy's end leaves the original's picture and block alone
  EXPECT_TRUE(BlockHolds(holder.MemoryBlock(), jpeg));
  EXPECT_EQ(holder.GetWidth(), 300u);
}
