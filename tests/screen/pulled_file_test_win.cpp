// The pulled screen file against the bytes of the picture shown: read in
// pieces, so a difference must count wherever it lies, pieces' edges included.
// Read whole: a file too large is refused before anything is asked for it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scoped_win.h"
#include "screen/pulled_file.h"
#include "screen/pulled_file_win.h"
#include "tests/common/large_allocations.h"

namespace {

// The process id keeps test runs at the same time off each other's file; GetTempPathW ends the
// folder with a backslash, so the name can follow at once.
std::wstring TempPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, folder);
  return std::wstring(folder) + name + std::to_wstring(GetCurrentProcessId());
}

// CREATE_ALWAYS empties an existing file, so nothing of a longer one stays behind. A failed ASSERT
// leaves only this helper and the calling test goes on; the handle is closed before the count is
// checked.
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
    // i * 131 alone repeats every 256 bytes, so pieces of 256 KiB would start alike. i / 4099
    // shifts the pattern: byte 0 is 0 but byte 262,144 is 63, and a piece compared with the wrong
    // place differs.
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
  // The first byte, both sides of the edge at 256 KiB, a byte just inside the third piece, and the
  // last byte, 614,404.
  for (size_t at : {size_t(0), size_t(256 * 1024 - 1), size_t(256 * 1024), size_t(512 * 1024 + 3),
                    shown.size() - 1}) {
    std::vector<uint8_t> pulled = shown;
    pulled[at] ^= 1;
    WriteWhole(path, pulled);
    EXPECT_FALSE(FileHoldsBytes(path, shown, piece)) << "a difference at " << at;
  }
  // The longer file starts with every byte of the picture and the shorter ones hold no wrong byte,
  // so only the size tells them apart.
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
  const auto limit = [](uint64_t most) { return [most](uint64_t bytes) { return bytes > most; }; };
  // Starts 100 bytes longer than the file: the read has to cut the vector down, or the 0xEE tail
  // spoils the comparison, and has no need to move its memory.
  std::vector<uint8_t> bytes(shown.size() + 100, 0xEE);
  const uint8_t* memory = bytes.data();
  ASSERT_EQ(ReadWholeFile(path, bytes, limit(shown.size())), WholeFile::Read);
  EXPECT_EQ(bytes, shown);
  EXPECT_EQ(bytes.data(), memory);
  EXPECT_EQ(ReadWholeFile(path, bytes, limit(shown.size() - 1)), WholeFile::TooLarge) << "over the limit";
  WriteWhole(path, {});
  EXPECT_EQ(ReadWholeFile(path, bytes, limit(1 << 30)), WholeFile::Unreadable) << "an empty file";
  DeleteFileW(path.c_str());
  EXPECT_EQ(ReadWholeFile(path, bytes, limit(1 << 30)), WholeFile::Unreadable) << "no file";
}

// A file of this many bytes, all but its last byte a hole: nothing is written.
void MakeSparse(const std::wstring& path, long long size) {
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(file);
  DWORD ignored = 0;
  DeviceIoControl(file.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER at;
  at.QuadPart = size - 1;
  ASSERT_TRUE(SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN));
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.get(), "\x89", 1, &written, nullptr));
}

TEST_F(PulledFile, AFileLargerThanAPictureCanBeIsRefusedUnread) {
  for (const long long size : {static_cast<long long>(kMaxPulledPngBytes) + 1, 200LL << 20, 300LL << 20}) {
    MakeSparse(path, size);
    std::vector<uint8_t> bytes;
    // A buffer for 200 or 300 MiB would go far past this 1 MiB threshold and be counted as
    // refused.
    LargeAllocationsFail asked(1 << 20);
    EXPECT_EQ(ReadWholeFile(path, bytes, PulledFileTooLarge), WholeFile::TooLarge) << size;
    EXPECT_EQ(asked.refused(), 0) << "memory was asked for a file of " << size << " bytes";
  }
}

TEST_F(PulledFile, MemoryThatCannotBeHadIsAFileTooLarge) {
  // 40 MiB is below the bound of PulledFileTooLarge but above the 32 MiB threshold set here, so
  // the size check lets the file through and the failed allocation itself has to end as TooLarge.
  MakeSparse(path, 40 << 20);  // allowed, but more than the process has
  std::vector<uint8_t> bytes;
  LargeAllocationsFail asked(32 << 20);
  EXPECT_EQ(ReadWholeFile(path, bytes, PulledFileTooLarge), WholeFile::TooLarge);
  EXPECT_EQ(asked.refused(), 1);
}

}  // namespace
