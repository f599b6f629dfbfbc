// The screen picture's conversion: a PNG (or 24-bit BMP) file into a JFIF file.
#pragma once

#include <cstdio>
#include <filesystem>

#include "picture/bmp_image.h"

// Results of ConvertPictureToJpeg.
enum ConvertResult {
  kConvertDone = 1,
  kConvertBadArguments = -1,       // quality outside 1 … 100 or smoothing outside 0 … 100
  kConvertSourceMissing = -2,      // the source cannot be opened
  kConvertSourceUndecodable = -3,  // neither PNG nor 24-bit BMP, or cut short or damaged
  kConvertWriteFailed = -4,        // the target could not be written
};

// Decodes `source` (recognised by its content) and writes it to `target` as a
// baseline JFIF file: 3 components, or 1 when `greyscale` is non-zero, at
// `quality` (1 … 100, baseline quantisation tables), with optimised Huffman
// tables when `optimizeCoding` is non-zero and the input smoothing factor
// `smoothing` (0 … 100). Transparent pixels are composited over white. Returns a
// ConvertResult. On failure the target is left as it was: no partial file.
int ConvertPictureToJpeg(const std::filesystem::path& source, const std::filesystem::path& target,
                         int greyscale, int quality, int optimizeCoding, int smoothing);

// Decodes a PNG file of any colour type, bit depth or interlacing into 8-bit
// BGR (16-bit samples are cut to their high byte, transparency is composited
// over white). False when the file cannot be opened or is not a whole PNG, or
// claims more than kMaxPicturePixels (then *tooLarge, when given, is set; the
// pixels are never allocated), or when its memory cannot be had (then
// *tooLarge is set too).
bool DecodePngFile(const std::filesystem::path& path, BgrImage& image, bool* tooLarge = nullptr);
// The same for a PNG file's bytes already in memory.
bool DecodePngBytes(const std::vector<uint8_t>& bytes, BgrImage& image, bool* tooLarge = nullptr);

// A PNG file's bytes that decoded whole, with the picture's size: what a page
// carries as it is, with no decoding or encoding again.
struct CheckedPng {
  std::vector<uint8_t> bytes;
  int width = 0;
  int height = 0;
};

// Checks a PNG file's bytes by decoding them whole (the pixels are dropped at
// once), within DecodePngBytes's limits; true with `bytes` moved into `out`
// and its size set. False as DecodePngBytes is false (`out` emptied).
bool CheckPngBytes(std::vector<uint8_t>&& bytes, CheckedPng& out, bool* tooLarge = nullptr);

// Writes `image` as baseline JFIF into the open file `out` (quality 1 … 100).
// False when libjpeg reports an error (a failed write among them).
bool EncodeJpeg(const BgrImage& image, std::FILE* out, int quality, bool greyscale = false,
                bool optimizeCoding = true, int smoothing = 0);
