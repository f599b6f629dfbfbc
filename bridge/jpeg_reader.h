// Reading a JPEG file into pixels (the converted screen picture).
#pragma once

#include <filesystem>

#include "bridge/bmp_image.h"

// Decodes a JPEG file (colour or grey) into 8-bit BGR. False when the file
// cannot be opened or is not a whole JPEG.
bool DecodeJpegFile(const std::filesystem::path& path, BgrImage& image);
