// The BMP reader: a picture it takes has every pixel, and written again it
// reads back the same.
#include "picture/bmp_image.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BgrImage image;
  if (!DecodeBmp24(std::vector<uint8_t>(data, data + size), image)) return 0;
  Check(image.width > 0 && image.height > 0, "a picture has a size");
  Check(image.pixels.size() == size_t(image.width) * size_t(image.height) * 3, "every pixel");
  BgrImage back;
  Check(DecodeBmp24(EncodeBmp24(image), back), "what it wrote it reads");
  Check(back.width == image.width && back.height == image.height && back.pixels == image.pixels, "the same picture");
  return 0;
}
