#include "skin/resources/ico_entry.h"

namespace {
uint32_t ReadLe16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t ReadLe32(const unsigned char* p) { return ReadLe16(p) | ReadLe16(p + 2) << 16; }
}  // namespace

bool ReadIcoEntry(const unsigned char* data, size_t size, int index, IcoEntry* entry) {
  if (!data || index < 0) return false;
  // the entry lies at 6 + 16 * index; anything shorter than one byte past it is refused
  const uint64_t entryOffset = 6 + 16 * uint64_t(index);
  if (uint64_t(size) < entryOffset + 17) return false;
  const unsigned char* p = data + entryOffset;
  IcoEntry e;
  e.width = p[0];
  e.height = p[1];
  e.colorCount = p[2];
  e.reserved = p[3];
  e.planes = int(ReadLe16(p + 4));
  e.bitCount = int(ReadLe16(p + 6));
  e.imageSize = ReadLe32(p + 8);
  e.imageOffset = ReadLe32(p + 12);
  if (e.imageSize == 0 || uint64_t(e.imageOffset) + e.imageSize > uint64_t(size)) return false;
  *entry = e;
  return true;
}
