#include "skin/resources/skin_image_win.h"

#include "skin/resources/picture_bytes_win.h"
#include "skin/resources/picture_size.h"
#include "common/scoped_win.h"

using namespace Gdiplus::DllExports;

SkinImage* backgroundImage = nullptr;

SkinImage::~SkinImage() { Release(); }

void SkinImage::CopyFrom(const SkinImage& other) {
  // a member-wise copy would leave two holders disposing one image and freeing
  // one block; the copy gets a picture of its own instead
  if (&other == this) return;
  if (!other.image) {
    Release();
    width = other.width;
    height = other.height;
  } else if (other.memoryBlock) {
    const size_t size = GlobalSize(other.memoryBlock);
    const unsigned char* bytes = static_cast<const unsigned char*>(GlobalLock(other.memoryBlock));
    std::vector<unsigned char> copy(bytes, bytes + size);
    GlobalUnlock(other.memoryBlock);
    LoadFromBytes(copy);
  } else {
    Gdiplus::GpImage* clone = nullptr;
    GdipCloneImage(other.image, &clone);
    if (clone) SetImage(clone);
  }
}

void SkinImage::Release() {
  if (image) {
    GdipDisposeImage(image);
    image = nullptr;
  }
  if (memoryBlock) {
    GlobalFree(memoryBlock);
    memoryBlock = nullptr;
  }
}

bool SkinImage::LoadFromBytes(const std::vector<unsigned char>& bytes) {
  if (bytes.empty()) return false;
  const DecodedPicture picture = DecodeFromBytes(bytes.data(), bytes.size());
  if (!picture.image) return false;
  SetImage(picture.image);
  memoryBlock = picture.block;
  return true;
}

namespace {

// A picture file larger than this is not read at all.
constexpr LONGLONG kMaxPictureFileBytes = 256LL * 1024 * 1024;

bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>& bytes) {
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size = {};
  bool ok = GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 && size.QuadPart <= kMaxPictureFileBytes;
  if (ok) {
    bytes.resize(size_t(size.QuadPart));
    DWORD read = 0;
    ok = ReadFile(file.get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) && read == bytes.size();
  }
  return ok;
}

}  // namespace

// The user's picture is read into memory (the file is not kept open, so it
// can be moved or replaced while it is shown) and decoded from there: only a
// bitmap picture (PNG, JPEG, BMP, GIF; no metafile) of at most 32 million
// pixels, judged by its header before any decoder sees it.
bool SkinImage::LoadFromFile(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, bytes) || !IsAcceptableSkinPicture(bytes.data(), bytes.size())) return false;
  return LoadFromBytes(bytes);
}

void SkinImage::SetImage(Gdiplus::GpImage* newImage) {
  Release();
  image = newImage;
  width = 0;
  height = 0;
  if (image) {
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
  }
}

Gdiplus::GpImage* SkinImage::GetImage() { return image; }
UINT SkinImage::GetWidth() { return width; }
UINT SkinImage::GetHeight() { return height; }

void CreateBackgroundImage() { backgroundImage = new SkinImage(); }

void DestroyBackgroundImage() {
  delete backgroundImage;
  backgroundImage = nullptr;
}
