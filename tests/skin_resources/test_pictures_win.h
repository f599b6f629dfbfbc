// Pictures made on the spot for the skin's tests and benchmark: encoded by
// GDI+ itself, or built byte by byte; plus the process's heap and GDI figures.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class PictureFormat { Png, Jpeg, Bmp };

// A width x height picture whose pixel (x, y) is pixel(x, y) as ARGB, encoded.
std::vector<unsigned char> EncodePicture(int width, int height, PictureFormat format,
                                         const std::function<uint32_t(int, int)>& pixel);
// A picture of one colour.
std::vector<unsigned char> SolidPicture(int width, int height, PictureFormat format, uint32_t argb);
// A well-formed PNG header (signature, IHDR with its CRC, empty IDAT, IEND)
// that declares a picture of the given size.
std::vector<unsigned char> PngDeclaring(uint32_t width, uint32_t height);

// A file in a fresh folder under the temporary folder, removed with the object.
class TempFile {
 public:
  TempFile(const std::wstring& name, const std::vector<unsigned char>& bytes);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::wstring& path() const { return path_; }
  const std::wstring& folder() const { return folder_; }

 private:
  std::wstring folder_, path_;
};

// Bytes in use in the process heap (where GlobalAlloc and GDI+ allocate).
size_t HeapBytesInUse();
