/*
 * Reads a file either piece by piece, to compare it with bytes in memory, or whole into a buffer.
 * Both ways take the size from the open handle first and treat a short read as failure.
 */
#include "bridge/pulled_file_win.h"

#include <windows.h>

#include <algorithm>

#include "bridge/same_bytes.h"
#include "common/scoped_win.h"

namespace {

constexpr DWORD kPieceBytes = 256 * 1024;

// Sharing only reads makes the open fail while another handle has the file open for writing.
ScopedHandle OpenForReading(const std::wstring& path) {
  return ScopedHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

}  // namespace

bool FileHoldsBytes(const std::wstring& path, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& piece) {
  ScopedHandle file = OpenForReading(path);
  LARGE_INTEGER size = {};
  if (!file || !GetFileSizeEx(file.get(), &size) || uint64_t(size.QuadPart) != bytes.size()) return false;
  piece.resize(kPieceBytes);
  // For 600000 bytes the pieces are 262144, 262144 and 75712; the first difference ends the
  // reading. An empty file matches empty bytes without a pass.
  for (size_t done = 0; done < bytes.size();) {
    const DWORD want = DWORD(std::min<size_t>(kPieceBytes, bytes.size() - done));
    DWORD read = 0;
    if (!ReadFile(file.get(), piece.data(), want, &read, nullptr) || read != want) return false;
    if (!SameBytes(piece.data(), bytes.data() + done, want)) return false;
    done += want;
  }
  return true;
}

// The length is passed as a DWORD, so maxBytes must stay below 4 GiB.
bool ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes, long long maxBytes) {
  ScopedHandle file = OpenForReading(path);
  LARGE_INTEGER size = {};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > maxBytes) return false;
  bytes.resize(size_t(size.QuadPart));
  DWORD read = 0;
  return ReadFile(file.get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) && read == bytes.size();
}
