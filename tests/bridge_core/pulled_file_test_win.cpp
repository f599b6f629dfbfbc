// The pulled screen file against the bytes of the picture shown: read in
// pieces, so a difference must count wherever it lies, pieces' edges included.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/pulled_file_win.h"

namespace {

// The process id in the name keeps test programs running at the same time off each other's file.
std::wstring TempPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, folder);
  return std::wstring(folder) + name + std::to_wstring(GetCurrentProcessId());
}

// CREATE_ALWAYS empties an existing file, so one path serves every variant in turn. A failed
// ASSERT here leaves only this helper, not the test that called it.
void WriteWhole(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

class PulledFile : public testing::Test {
 protected:
  void SetUp() override {
    shown.resize(600 * 1024 + 5);  // two whole pieces and a ragged third
    // i * 131 alone repeats every 256 bytes, which would make all the pieces alike. The slow
    // second term shifts them: byte 0 is 0, but byte 256 * 1024 is 63, so comparing the wrong
    // piece shows up.
    for (size_t i = 0; i < shown.size(); ++i) shown[i] = uint8_t(i * 131 + i / 4099);
  }
  void TearDown() override { DeleteFileW(path.c_str()); }
  const std::wstring path = TempPath(L"qelvo-pulled-");
  std::vector<uint8_t> shown;
  std::vector<uint8_t> piece;
};

TEST_F(PulledFile, OnlyTheVeryBytesOfThePictureShownCount) {
  WriteWhole(path, shown);
  EXPECT_TRUE(FileHoldsBytes(path, shown, piece));
  EXPECT_TRUE(FileHoldsBytes(path, shown, piece)) << "with the piece's memory of the call before";
  // The places are the first byte, both sides of the first piece's edge, a byte inside the short
  // third piece, and the last byte.
  for (size_t at : {size_t(0), size_t(256 * 1024 - 1), size_t(256 * 1024), size_t(512 * 1024 + 3),
                    shown.size() - 1}) {
    std::vector<uint8_t> pulled = shown;
    // Flipping one bit leaves the size unchanged, so only a comparison of contents can notice it.
    pulled[at] ^= 1;
    WriteWhole(path, pulled);
    EXPECT_FALSE(FileHoldsBytes(path, shown, piece)) << "a difference at " << at;
  }
  // One byte short, one byte long and empty: a file that merely begins like the picture must not
  // count.
  for (size_t size : {shown.size() - 1, shown.size() + 1, size_t(0)}) {
    std::vector<uint8_t> pulled = shown;
    pulled.resize(size, pulled[0]);
    WriteWhole(path, pulled);
    EXPECT_FALSE(FileHoldsBytes(path, shown, piece)) << "a file of " << size << " bytes";
  }
  DeleteFileW(path.c_str());
  EXPECT_FALSE(FileHoldsBytes(path, shown, piece)) << "no file";
}

TEST_F(PulledFile, ReadWholeIntoMemoryUsedAgain) {
  WriteWhole(path, shown);
  // The vector starts larger than the file and holds other bytes, so the read has to shrink it.
  // Its capacity is enough, and the unchanged address checked below shows that nothing was
  // allocated anew.
  std::vector<uint8_t> bytes(shown.size() + 100, 0xEE);
  const uint8_t* memory = bytes.data();
  ASSERT_TRUE(ReadWholeFile(path, bytes, 1 << 30));
  EXPECT_EQ(bytes, shown);
  EXPECT_EQ(bytes.data(), memory);
  // The limit is one byte below the file's size, the nearest value that must refuse it.
  EXPECT_FALSE(ReadWholeFile(path, bytes, static_cast<long long>(shown.size()) - 1)) << "over the limit";
  WriteWhole(path, {});
  EXPECT_FALSE(ReadWholeFile(path, bytes, 1 << 30)) << "an empty file";
  DeleteFileW(path.c_str());
  EXPECT_FALSE(ReadWholeFile(path, bytes, 1 << 30)) << "no file";
}

}  // namespace
