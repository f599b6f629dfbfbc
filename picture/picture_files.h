// Saving a picture under a file name: the format follows the name's extension,
// and an existing file is replaced only by a complete new one.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "picture/bmp_image.h"

enum class PictureFormat { Jpeg, Png, Bmp };

// ".jpg"/".jpeg" → Jpeg, ".png" → Png, ".bmp" → Bmp, in any letter case; any
// other extension, or none, → Jpeg (the name itself is kept as given).
PictureFormat PictureFormatForName(const std::filesystem::path& name);

// JPEG files saved by the program use this quality.
constexpr int kSavedJpegQuality = 80;

// Writes `image` into `path` in the format that the name asks for: JPEG at
// quality 80, 8-bit RGB PNG or 24-bit BMP. False when anything failed; an
// existing file of that name is then left untouched.
bool WritePictureFile(const std::filesystem::path& path, const BgrImage& image);

// Writes `image` as an 8-bit RGB PNG into the open file `out`.
bool EncodePng(const BgrImage& image, std::FILE* out);
// The same into `out` (emptied first).
bool EncodePngBytes(const BgrImage& image, std::vector<uint8_t>& out);

// True when the image has a size and exactly width × height × 3 bytes.
bool HasWholePixels(const BgrImage& image);

// Opens `path` with an fopen mode; the name may hold any Unicode characters.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// What makes a written file last through a power cut: its data on the disk
// before it takes the target's name, and the new name itself written through.
struct FileCommitSteps {
  // the system's buffers of the open file (its own stdio buffer already
  // flushed) onto the disk
  std::function<bool(std::FILE*)> flushToDisk;
  // `from` renamed over `to`, replacing it
  std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> moveIntoPlace;
};

// This system's steps (file_commit_win.cpp, file_commit_posix.cpp).
const FileCommitSteps& SystemFileCommitSteps();
// The steps for a file that nobody keeps (the capture's own JPEG, deleted
// unread at once): the rename without waiting for the disk.
const FileCommitSteps& ScratchFileCommitSteps();

// Creates a temporary file beside `target`, lets `write` fill it, flushes it
// onto the disk and renames it over `target`, only when `write` returned true
// and every step succeeded. Otherwise the temporary file is removed and
// `target` is not touched.
bool ReplaceFileWith(const std::filesystem::path& target, const std::function<bool(std::FILE*)>& write,
                     const FileCommitSteps& steps = SystemFileCommitSteps());
