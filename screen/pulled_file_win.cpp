#include "screen/pulled_file_win.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "common/scoped_win.h"
#include "screen/same_bytes.h"

namespace {

constexpr DWORD kPieceBytes = 256 * 1024;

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
  for (size_t done = 0; done < bytes.size();) {
    const DWORD want = DWORD(std::min<size_t>(kPieceBytes, bytes.size() - done));
    DWORD read = 0;
    if (!ReadFile(file.get(), piece.data(), want, &read, nullptr) || read != want) return false;
    if (!SameBytes(piece.data(), bytes.data() + done, want)) return false;
    done += want;
  }
  return true;
}

WholeFile ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes,
                        const std::function<bool(uint64_t bytes)>& tooLarge) {
  ScopedHandle file = OpenForReading(path);
  LARGE_INTEGER size = {};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0) return WholeFile::Unreadable;
  if (tooLarge(uint64_t(size.QuadPart))) return WholeFile::TooLarge;
  try {
    bytes.resize(size_t(size.QuadPart));
  } catch (const std::bad_alloc&) {  // more than this process can have now
    bytes.clear();
    return WholeFile::TooLarge;
  }
  DWORD read = 0;
  const bool whole = ReadFile(file.get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) && read == bytes.size();
  return whole ? WholeFile::Read : WholeFile::Unreadable;
}
