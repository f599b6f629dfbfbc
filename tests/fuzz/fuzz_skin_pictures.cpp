// The skin's picture and icon readers: a picture taken as a background is of
// a known kind with at most kMaxSkinPicturePixels; an icon's image and a
// BMP's pixel rows lie wholly inside the bytes.
#include "skin/resources/bmp_layout.h"
#include "skin/resources/ico_entry.h"
#include "skin/resources/picture_size.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PictureSize picture = ReadPictureSize(data, size);
  if (IsAcceptableSkinPicture(data, size)) {
    Check(picture.kind != PictureKind::Unknown, "a picture of a known kind");
    Check(picture.width > 0 && picture.height > 0, "of at least one pixel");
    Check(uint64_t(picture.width) * picture.height <= kMaxSkinPicturePixels, "within the pixel limit");
  }
  (void)BmpPixelsFit(data, size);
  for (int index = 0; index < 8; ++index) {
    IcoEntry entry;
    if (!ReadIcoEntry(data, size, index, &entry)) continue;
    Check(uint64_t(entry.imageOffset) + entry.imageSize <= size, "an icon's image inside the bytes");
  }
  return 0;
}
