/*
 * Makes picture bytes in memory, puts bytes into short-lived files and totals the busy blocks of
 * the process heap. EncodePicture fills an ARGB buffer from a callback, has GDI+ save it to a
 * memory stream and copies the result out through StreamBytes; SolidPicture takes the same path
 * with a constant callback. PngDeclaring does without GDI+: it assembles chunks with PutChunk,
 * which ends each one with its Crc32. GDI+ must already be started when a picture is encoded.
 */
#include "test_pictures_win.h"

#include <objidl.h>
#include <gdiplus.h>

using namespace Gdiplus::DllExports;

namespace {
const CLSID kBmpEncoder = {0x557cf400, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kJpegEncoder = {0x557cf401, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

std::vector<unsigned char> StreamBytes(IStream* stream) {
  HGLOBAL block = nullptr;
  GetHGlobalFromStream(stream, &block);
  // The memory block can be larger than what was written, so the length comes from the stream.
  STATSTG stat = {};
  stream->Stat(&stat, STATFLAG_NONAME);
  const unsigned char* p = static_cast<const unsigned char*>(GlobalLock(block));
  std::vector<unsigned char> bytes(p, p + size_t(stat.cbSize.QuadPart));
  GlobalUnlock(block);
  return bytes;
}

uint32_t Crc32(const unsigned char* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is XORed
    // in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) png.push_back((v >> s) & 0xFF);
  };
  be32(uint32_t(data.size()));
  // An index rather than a pointer, as the inserts may reallocate; the CRC covers type and data
  // but not the length field.
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  be32(Crc32(png.data() + start, png.size() - start));
}
}  // namespace

std::vector<unsigned char> EncodePicture(int width, int height, PictureFormat format,
                                         const std::function<uint32_t(int, int)>& pixel) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[size_t(y) * width + x] = pixel(x, y);
  Gdiplus::GpBitmap* bitmap = nullptr;
  // GDI+ uses this buffer in place, so pixels must outlive bitmap.
  GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                            reinterpret_cast<BYTE*>(pixels.data()), &bitmap);
  if (!bitmap) return {};
  IStream* stream = nullptr;
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  const CLSID* encoder = format == PictureFormat::Png    ? &kPngEncoder
                         : format == PictureFormat::Jpeg ? &kJpegEncoder
                                                         : &kBmpEncoder;
  std::vector<unsigned char> bytes;
  if (GdipSaveImageToStream(bitmap, stream, encoder, nullptr) == Gdiplus::Ok) bytes = StreamBytes(stream);
  // Frees the memory block too, as the stream was created with TRUE, so the bytes are copied out
  // before this.
  stream->Release();
  GdipDisposeImage(bitmap);
  return bytes;
}

std::vector<unsigned char> SolidPicture(int width, int height, PictureFormat format, uint32_t argb) {
  return EncodePicture(width, height, format, [argb](int, int) { return argb; });
}

std::vector<unsigned char> PngDeclaring(uint32_t width, uint32_t height) {
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> ihdr;
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back((v >> s) & 0xFF);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  PutChunk(png, "IEND", {});
  return png;
}

TempFile::TempFile(const std::wstring& name, const std::vector<unsigned char>& bytes) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  static int serial = 0;
  // Process id and serial keep the folders apart, so objects alive together can use the same file
  // name.
  folder_ = std::wstring(temp) + L"skinres_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(++serial);
  CreateDirectoryW(folder_.c_str(), nullptr);
  path_ = folder_ + L"\\" + name;
  HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

TempFile::~TempFile() {
  DeleteFileW(path_.c_str());
  // Removes only an empty folder, hence the file goes first.
  RemoveDirectoryW(folder_.c_str());
}

size_t HeapBytesInUse() {
  HANDLE heap = GetProcessHeap();
  HeapLock(heap);
  // A zeroed entry makes HeapWalk start at the beginning; the lock keeps other threads from
  // changing the heap meanwhile.
  PROCESS_HEAP_ENTRY entry = {};
  size_t busy = 0;
  while (HeapWalk(heap, &entry))
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
  HeapUnlock(heap);
  return busy;
}


