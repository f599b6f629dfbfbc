#include "skin/resources/skin_image_win.h"


#include "skin/resources/picture_bytes_win.h"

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

bool SkinImage::LoadFromFile(const std::wstring& path) {
  Gdiplus::GpImage* loaded = nullptr;
  GdipLoadImageFromFile(path.c_str(), &loaded);
  if (!loaded) return false;
  SetImage(loaded);
  return true;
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
