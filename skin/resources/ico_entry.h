// The directory of an ICO file: a 6-byte header, then one 16-byte entry per
// image, each pointing at the image's bytes elsewhere in the file.
#pragma once

#include <cstddef>
#include <cstdint>

struct IcoEntry {
  int width;        // 0 stands for 256
  int height;
  int colorCount;
  int reserved;
  int planes;
  int bitCount;
  uint32_t imageSize;
  uint32_t imageOffset;
};

// Reads the directory entry of image `index`. False when the data are too short
// for that entry, or when the image it points at does not lie wholly inside the
// data (so a caller never reads a byte outside them).
bool ReadIcoEntry(const unsigned char* data, size_t size, int index, IcoEntry* entry);
