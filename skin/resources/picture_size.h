// The size that a picture file's header claims, read before any decoder sees
// the picture: a few hundred bytes may claim gigabytes of pixels.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PictureKind { Unknown, Png, Jpeg, Bmp, Gif };

struct PictureSize {
  PictureKind kind = PictureKind::Unknown;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Background pictures of more pixels than this are refused.
constexpr uint64_t kMaxSkinPicturePixels = 32'000'000;

// The kind and size of PNG, JPEG, BMP and GIF bytes; kind Unknown for anything
// else (metafiles among them) or for a header cut short.
PictureSize ReadPictureSize(const unsigned char* data, size_t size);

// Whether the bytes are a bitmap picture of a kind above with a size of at
// least one pixel and at most kMaxSkinPicturePixels.
bool IsAcceptableSkinPicture(const unsigned char* data, size_t size);
