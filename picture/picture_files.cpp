#include "picture/picture_files.h"

#include <cctype>
#include <csetjmp>
#include <new>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <png.h>

#include "picture/jpeg_converter.h"

namespace fs = std::filesystem;

namespace {

// libpng reports errors by jumping back to the setjmp in EncodePng.
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

struct PngWriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

bool EncodeBmp(const BgrImage& image, std::FILE* out) {
  const std::vector<uint8_t> bytes = EncodeBmp24(image);
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

// A name beside `target` that no user file is likely to have.
fs::path TemporaryNameBeside(const fs::path& target) {
  std::random_device random;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", unsigned(random()));
  fs::path temp = target;
  temp += suffix;
  return temp;
}

// Writes `image` as an 8-bit RGB PNG; `setOutput` tells libpng where to.
bool EncodePngWith(const BgrImage& image, const std::function<void(png_structp)>& setOutput) {
  if (!HasWholePixels(image)) return false;
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y)
    rows[y] = const_cast<png_bytep>(image.pixels.data() + size_t(y) * image.width * 3);
  // libpng may jump back here: everything with a destructor exists already.
  PngWriteState state;
  state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!state.png) return false;
  state.info = png_create_info_struct(state.png);
  if (!state.info) return false;
  png_structp png = state.png;
  png_infop info = state.info;
  if (setjmp(png_jmpbuf(png))) return false;
  setOutput(png);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

// libpng's writer into a byte vector; memory that cannot be had ends the
// encoding through libpng's error path.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool added = true;
  try {
    out->insert(out->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    added = false;
  }
  if (!added) png_error(png, "out of memory");
}
// (without it libpng would flush its pointer as a FILE)
void FlushNothing(png_structp) {}

}  // namespace

PictureFormat PictureFormatForName(const fs::path& name) {
  std::string extension = name.extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".png") return PictureFormat::Png;
  if (extension == ".bmp") return PictureFormat::Bmp;
  return PictureFormat::Jpeg;
}

bool HasWholePixels(const BgrImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == size_t(image.width) * size_t(image.height) * 3;
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wideMode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

const FileCommitSteps& ScratchFileCommitSteps() {
  static const FileCommitSteps steps = {[](std::FILE*) { return true; }, SystemFileCommitSteps().moveIntoPlace};
  return steps;
}

bool ReplaceFileWith(const fs::path& target, const std::function<bool(std::FILE*)>& write,
                     const FileCommitSteps& steps) {
  if (!target.has_filename()) return false;
  const fs::path temp = TemporaryNameBeside(target);
  std::FILE* out = OpenFile(temp, "wb");
  if (!out) return false;
  bool ok = false;
  try {
    ok = write(out);
  } catch (const std::exception&) {  // out of memory while encoding
    ok = false;
  }
  // the data is on the disk before the name points at it: a power cut leaves
  // the old file or the whole new one, never an empty or torn one
  ok = ok && std::fflush(out) == 0 && steps.flushToDisk(out);
  ok = std::fclose(out) == 0 && ok;
  ok = ok && steps.moveIntoPlace(temp, target);
  std::error_code error;
  if (!ok) fs::remove(temp, error);
  return ok;
}

bool EncodePng(const BgrImage& image, std::FILE* out) {
  return EncodePngWith(image, [out](png_structp png) { png_init_io(png, out); });
}

bool EncodePngBytes(const BgrImage& image, std::vector<uint8_t>& out) {
  out.clear();
  return EncodePngWith(image, [&out](png_structp png) { png_set_write_fn(png, &out, AppendPngBytes, FlushNothing); });
}

bool WritePictureFile(const fs::path& path, const BgrImage& image) {
  if (!HasWholePixels(image)) return false;
  switch (PictureFormatForName(path)) {
    case PictureFormat::Png:
      return ReplaceFileWith(path, [&](std::FILE* out) { return EncodePng(image, out); });
    case PictureFormat::Bmp:
      return ReplaceFileWith(path, [&](std::FILE* out) { return EncodeBmp(image, out); });
    case PictureFormat::Jpeg:
      break;
  }
  return ReplaceFileWith(path, [&](std::FILE* out) { return EncodeJpeg(image, out, kSavedJpegQuality); });
}
