#include "skin/resources/picture_bytes_win.h"

#include <cstring>

#include "skin/resources/bmp_layout.h"
#include "common/scoped_win.h"
#include "skin/resources/ico_entry.h"

using namespace Gdiplus::DllExports;

DecodedPicture DecodeFromBytes(const unsigned char* data, size_t size) {
  if (!data || size == 0) return {nullptr, nullptr};
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
  if (!block) return {nullptr, nullptr};
  void* bytes = GlobalLock(block);
  memcpy(bytes, data, size);
  GlobalUnlock(block);
  // the stream never frees the block: it belongs to whoever keeps the image
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(block, FALSE, &stream) != S_OK || !stream) {
    GlobalFree(block);
    return {nullptr, nullptr};
  }
  Gdiplus::GpImage* image = nullptr;
  const Gdiplus::GpStatus status = GdipLoadImageFromStream(stream, &image);
  // the image holds its own reference to the stream for as long as it needs it
  stream->Release();
  if (status != Gdiplus::Ok || !image) {
    if (image) GdipDisposeImage(image);
    GlobalFree(block);
    return {nullptr, nullptr};
  }
  return {image, block};
}

Gdiplus::GpImage* LoadImageFromBytes(const unsigned char* data, size_t size, UINT* width,
                                     UINT* height) {
  const DecodedPicture picture = DecodeFromBytes(data, size);
  if (!picture.image) return nullptr;
  if (width) GdipGetImageWidth(picture.image, width);
  if (height) GdipGetImageHeight(picture.image, height);
  return picture.image;
}

HICON IconFromIcoBytes(const unsigned char* data, size_t size, int index, int* width,
                       int* height) {
  IcoEntry entry;
  if (!ReadIcoEntry(data, size, index, &entry)) return nullptr;
  if (width) *width = entry.width;
  if (height) *height = entry.height;
  return CreateIconFromResource(const_cast<PBYTE>(data + entry.imageOffset), entry.imageSize,
                                TRUE, 0x00030000);
}

HBITMAP BitmapFromBmpBytes(const unsigned char* data, size_t size) {
  if (!BmpPixelsFit(data, size)) return nullptr;
  BITMAPINFOHEADER header;
  memcpy(&header, data + kBmpInfoHeaderOffset, sizeof header);
  ScreenDc screen;
  return CreateDIBitmap(screen.get(), &header, CBM_INIT, data + kBmpPixelOffset,
                        reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS);
}
