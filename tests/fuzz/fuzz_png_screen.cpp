// A pulled screen: the file's size limit, then the PNG decoder with its pixel
// limit, then the checked bytes that a page carries and the JPEG that the
// capture writes. A picture taken has every pixel and at most
// kMaxPicturePixels; a refused one is never half kept.
#include <cstdio>
#include <cstdlib>

#include "picture/jpeg_converter.h"
#include "picture/picture_files.h"
#include "screen/pulled_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (PulledFileTooLarge(size)) return 0;
  const std::vector<uint8_t> bytes(data, data + size);
  BgrImage image;
  bool tooLarge = false;
  const bool decoded = DecodePngBytes(bytes, image, &tooLarge);
  CheckedPng checked;
  Check(CheckPngBytes(std::vector<uint8_t>(bytes), checked) == decoded, "checked as decoded");
  if (!decoded) {
    Check(image.width == 0 && image.pixels.empty(), "a refused picture leaves nothing");
    Check(checked.bytes.empty(), "and no bytes to put in a page");
    return 0;
  }
  Check(!tooLarge, "a picture taken is not too large");
  Check(HasWholePixels(image), "every pixel");
  Check(uint64_t(image.width) * uint64_t(image.height) <= kMaxPicturePixels, "within the pixel limit");
  Check(checked.bytes == bytes && checked.width == image.width && checked.height == image.height,
        "the page carries the file as it came, with its size");
  if (uint64_t(image.width) * uint64_t(image.height) <= 1u << 20) {
    char* buffer = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    Check(out && EncodeJpeg(image, out, 80, false, true, 10), "every decoded screen makes a JPEG");
    std::fclose(out);
    std::free(buffer);
  }
  return 0;
}
