// The comparison that tells a still screen from a changed one.
#include <gtest/gtest.h>

#include "screen/same_bytes.h"

namespace {

// Bytes that differ from their neighbours: a comparison of the wrong places
// finds them different.
std::vector<uint8_t> Varied(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 37 + i / 251 + 1);
  return bytes;
}

TEST(SameBytes, EqualCopiesAreTheSame) {
  for (size_t size : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(16), size_t(1003)}) {
    const std::vector<uint8_t> a = Varied(size), b = Varied(size);  // two buffers
    EXPECT_TRUE(SameBytes(a, b)) << size;
    EXPECT_TRUE(SameBytes(a.data(), b.data(), size)) << size;
  }
}

TEST(SameBytes, ADifferenceAnywhereCounts) {
  // 1003 bytes: 125 whole pieces of eight and a tail of three
  const struct {
    size_t size, at;
    const char* where;
  } cases[] = {
      {1003, 0, "first eight, first byte"},  {1003, 5, "first eight"},
      {1003, 7, "first eight, last byte"},   {1003, 8, "second eight, first byte"},
      {1003, 500, "middle eight"},           {1003, 503, "middle eight, last byte"},
      {1003, 992, "last eight, first byte"}, {1003, 999, "last eight, last byte"},
      {1003, 1000, "tail, first byte"},      {1003, 1002, "tail, last byte"},
      {5, 0, "a tail alone, first byte"},    {5, 4, "a tail alone, last byte"},
      {8, 3, "one piece of eight"},          {9, 8, "a tail of one"},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> base = Varied(c.size);
    for (const uint8_t flip : {uint8_t(0x01), uint8_t(0x80)}) {
      std::vector<uint8_t> other = base;
      other[c.at] ^= flip;
      EXPECT_FALSE(SameBytes(base, other)) << c.where << " (" << c.at << " of " << c.size << ")";
      EXPECT_FALSE(SameBytes(base.data(), other.data(), c.size)) << c.where << " (" << c.at << " of " << c.size << ")";
    }
  }
  const std::vector<uint8_t> base = Varied(1003);
  EXPECT_FALSE(SameBytes(base, Varied(1002))) << "a shorter file";
  EXPECT_FALSE(SameBytes(Varied(1002), base)) << "a longer file";
}

}  // namespace
